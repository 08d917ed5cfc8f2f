/*
 * Turns each piece record into an instance of its template under the root, then applies its
 * settings one by one. A setting has to find its child, find its field and parse its value; a
 * failure at any of these adds an error and skips that setting alone. An unknown template skips
 * the whole piece.
 */
#include "content/LevelPieces.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/scene/FieldAccess.h"
#include "platform/serial/Json.h"

namespace content {

std::vector<std::string> BuildLevelPieces(engine::GameObject& root, const LevelData& data) {
  std::vector<std::string> errors;
  engine::Engine& e = root.engine();
  const std::string source = data.source.empty() ? root.name() : data.source;
  for (size_t i = 0; i < data.pieces.size(); ++i) {
    const LevelPiece& p = data.pieces[i];
    const std::string field = "pieces[" + std::to_string(i) + "]";
    const engine::Template* t = e.resources().FindTemplate(p.templateName);
    if (!t) {
      errors.push_back(source + ": " + field + ".template: no template named \"" + p.templateName + "\"");
      continue;
    }
    engine::GameObject& made = e.Instantiate(*t, &root);
    if (!p.name.empty()) made.setName(p.name);
    made.transform().SetLocalPosition(p.pose.position);
    made.transform().SetLocalEulerAngles({0, p.pose.yaw, 0});
    for (const LevelPiece::Setting& s : p.set) {
      const std::string where = source + ": " + field + ".set." + s.key + ": ";
      // Split at the last slash: "Arm/Tip/Mover.speed" looks up child "Arm/Tip" and then field
      // "Mover.speed". Without a slash the piece itself is the target.
      size_t slash = s.key.rfind('/');
      engine::GameObject* target = slash == std::string::npos ? &made : made.FindChild(s.key.substr(0, slash));
      if (!target) {
        errors.push_back(where + "\"" + p.templateName + "\" has no child \"" + s.key.substr(0, slash) + "\"");
        continue;
      }
      engine::FieldAddress at =
          engine::FindField(*target, slash == std::string::npos ? s.key : s.key.substr(slash + 1));
      if (!at.field) {
        errors.push_back(where + at.error);
        continue;
      }
      engine::json::ParseResult value = engine::json::Parse(s.value);
      // An empty string means the value was set; parse errors and SetField errors share this one
      // path.
      std::string why = value.value ? engine::SetField(e, *target, at, *value.value) : value.error;
      if (!why.empty()) errors.push_back(where + why);
    }
  }
  return errors;
}

}  // namespace content
