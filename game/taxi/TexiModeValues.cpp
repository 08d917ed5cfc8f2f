/*
 * Reads and writes the taxi tuning record in scene files, with one member table serving both
 * directions through the shared record helpers.
 */
#include "game/taxi/TexiModeValues.h"

#include "game/taxi/RecordFields.h"

namespace {

using game::Member;
using game::TexiModeValues;

// Each string is the key in the scene file, so changing one changes the file format. A new struct
// field needs an entry here to be read or written.
constexpr game::RecordMember<TexiModeValues> kMembers[] = {
    Member<TexiModeValues, &TexiModeValues::cashPerKM>("cashPerKM"),
    Member<TexiModeValues, &TexiModeValues::cashPerMeter>("cashPerMeter"),
    Member<TexiModeValues, &TexiModeValues::timeForEachRide>("timeForEachRide"),
    Member<TexiModeValues, &TexiModeValues::timeStayOnMark>("timeStayOnMark"),
    Member<TexiModeValues, &TexiModeValues::rideCompelteTime>("rideCompelteTime"),
};

}  // namespace

namespace engine {

// The last argument names the record as a whole, beside the member names in the table.
std::string FieldCodec<game::TexiModeValues>::Read(const json::Value& v, game::TexiModeValues& out,
                                                   const FieldContext& ctx) {
  return game::ReadRecord<game::TexiModeValues>(v, out, ctx, kMembers, "taxi values");
}

json::Value FieldCodec<game::TexiModeValues>::Write(const game::TexiModeValues& v) {
  return game::WriteRecord<game::TexiModeValues>(v, kMembers);
}

}  // namespace engine
