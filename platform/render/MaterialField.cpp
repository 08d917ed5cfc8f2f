/*
 * Converts a Material to and from its JSON object, passing each member to the codec of its own
 * type. Read returns an empty string on success and a message otherwise.
 */
#include "platform/render/MaterialField.h"

namespace engine {

std::string FieldCodec<Material>::Read(const json::Value& v, Material& out, const FieldContext& ctx) {
  if (!v.isObject()) return std::string("expected a material {\"color\": ...}, not ") + std::string(json::KindName(v.kind));
  // Filled in a local copy that starts with the defaults, so absent keys keep them and an error
  // leaves `out` untouched.
  Material m;
  for (const auto& [key, value] : v.members) {
    std::string e;
    if (key == "color") e = FieldCodec<Color>::Read(value, m.color, ctx);
    else if (key == "emission") e = FieldCodec<Color>::Read(value, m.emission, ctx);
    else if (key == "texture") e = FieldCodec<std::string>::Read(value, m.texture, ctx);
    else if (key == "reflectivity") e = FieldCodec<float>::Read(value, m.reflectivity, ctx);
    else e = "unknown key \"" + key + "\" (a material has color, emission, texture, reflectivity)";
    if (!e.empty()) {
      // Points at the offending member's line, and the key is put before the message to show which
      // member failed.
      ctx.AtLine(value.line);
      return key + ": " + e;
    }
  }
  out = m;
  return {};
}

json::Value FieldCodec<Material>::Write(const Material& m) {
  json::Value o = json::Value::Object();
  o.Add("color", FieldCodec<Color>::Write(m.color));
  o.Add("emission", FieldCodec<Color>::Write(m.emission));
  o.Add("texture", json::Value::String(m.texture));
  o.Add("reflectivity", FieldCodec<float>::Write(m.reflectivity));
  return o;
}

}  // namespace engine
