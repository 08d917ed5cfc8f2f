#pragma once
// The mission's display references: the countdown label, whose parent is
// the countdown row.

#include <string>

#include "platform/core/FieldTable.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

struct CanvasUi {
  engine::Ref<engine::Text> timer;
};

}  // namespace game

namespace engine {

// In a scene file: {"timer": PATH}.
template <>
struct FieldCodec<game::CanvasUi> {
  static constexpr const char* kind = "mission display {\"timer\": PATH}";
  static std::string Read(const json::Value& v, game::CanvasUi& out, const FieldContext& ctx);
  static json::Value Write(const game::CanvasUi& v);
};

}  // namespace engine
