/*
 * Converts a mission between its scene-file record and the struct. Reading and writing share one
 * member table, so the two directions cannot drift apart.
 */
#include "game/taxi/Mission.h"

#include "game/taxi/RecordFields.h"

namespace {

using game::Member;
using game::Mission;

// The strings are the keys in scene files: renaming a C++ member can leave them alone, but
// changing one stops existing files from matching. A member without an entry here is neither read
// nor written.
constexpr game::RecordMember<Mission> kMembers[] = {
    Member<Mission, &Mission::checkCompleteTime>("checkCompleteTime"),
    Member<Mission, &Mission::checkMaxSpeed>("checkMaxSpeed"),
    Member<Mission, &Mission::checkMinSpeed>("checkMinSpeed"),
    Member<Mission, &Mission::checkCheckPoint>("checkCheckPoint"),
    Member<Mission, &Mission::startPosition>("startPosition"),
    Member<Mission, &Mission::completeTime>("completeTime"),
    Member<Mission, &Mission::maxSpeed>("maxSpeed"),
    Member<Mission, &Mission::minSpeed>("minSpeed"),
    Member<Mission, &Mission::currentTime>("currentTime"),
    Member<Mission, &Mission::checkPoints>("checkPoints"),
    Member<Mission, &Mission::missionGuid>("missionGuid"),
};

}  // namespace

namespace engine {

std::string FieldCodec<game::Mission>::Read(const json::Value& v, game::Mission& out, const FieldContext& ctx) {
  return game::ReadRecord<game::Mission>(v, out, ctx, kMembers, "a mission");
}

json::Value FieldCodec<game::Mission>::Write(const game::Mission& v) {
  return game::WriteRecord<game::Mission>(v, kMembers);
}

}  // namespace engine
