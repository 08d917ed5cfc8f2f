/*
 * Reads and writes the mission display record of a scene file through one member table.
 */
#include "game/taxi/CanvasUi.h"

#include "game/taxi/RecordFields.h"
#include "platform/ui/Text.h"

namespace {

// Both directions use this table, so a key is spelled once and a written record reads back under
// the same name.
constexpr game::RecordMember<game::CanvasUi> kMembers[] = {
    game::Member<game::CanvasUi, &game::CanvasUi::timer>("timer"),
};

}  // namespace

namespace engine {

std::string FieldCodec<game::CanvasUi>::Read(const json::Value& v, game::CanvasUi& out, const FieldContext& ctx) {
  return game::ReadRecord<game::CanvasUi>(v, out, ctx, kMembers, "a mission display");
}

json::Value FieldCodec<game::CanvasUi>::Write(const game::CanvasUi& v) {
  return game::WriteRecord<game::CanvasUi>(v, kMembers);
}

}  // namespace engine
