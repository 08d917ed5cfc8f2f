/*
 * Lets a level's path be listed as an ordinary field by teaching the field tables to read and
 * write a waypoint as JSON. The codec stands above fields(), since a specialisation must be
 * declared before its first use. Read reports success as an empty string and failure as a message.
 */
#include "game/levels/LevelSolution.h"

#include <string>

#include "platform/core/FieldTable.h"

namespace engine {

// A waypoint is {"at": [x, y, z], "reverse": true|false}, "reverse" optional.
template <>
struct FieldCodec<game::LevelSolution::Waypoint> {
  static constexpr const char* kind = "waypoint {\"at\": [x, y, z], \"reverse\": bool}";
  static std::string Read(const json::Value& v, game::LevelSolution::Waypoint& out, const FieldContext& ctx) {
    if (!v.isObject()) return std::string("expected ") + kind;
    // Filled locally and copied out only at the end, so a failed read leaves the caller's waypoint
    // untouched.
    game::LevelSolution::Waypoint w;
    for (const auto& [key, value] : v.members) {
      std::string e;
      if (key == "at")
        e = FieldCodec<Vec3>::Read(value, w.at, ctx);
      else if (key == "reverse")
        e = FieldCodec<bool>::Read(value, w.reverse, ctx);
      else
        e = "unknown key \"" + key + "\" in a waypoint";
      if (!e.empty()) return key + ": " + e;
    }
    // The loop sees only keys that are present, so {"reverse": true} would otherwise pass without
    // a position.
    if (!v.Find("at")) return "a waypoint needs \"at\"";
    out = w;
    return {};
  }
  static json::Value Write(const game::LevelSolution::Waypoint& w) {
    json::Value o = json::Value::Object();
    o.Add("at", FieldCodec<Vec3>::Write(w.at));
    o.Add("reverse", json::Value::Bool(w.reverse));
    return o;
  }
};

}  // namespace engine

namespace game {

const engine::FieldTable* LevelSolution::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<LevelSolution>().Add("path", &LevelSolution::path).Build();
  return &table;
}

}  // namespace game
