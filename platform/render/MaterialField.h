#pragma once
// Materials in scene files: {"color": C, "emission": C, "texture": NAME,
// "reflectivity": R}, every key optional (left as a fresh Material has it).

#include <string>

#include "platform/core/FieldTable.h"
#include "platform/render/Material.h"

namespace engine {

template <>
struct FieldCodec<Material> {
  static constexpr const char* kind = "material";
  static std::string Read(const json::Value& v, Material& out, const FieldContext& ctx);
  static json::Value Write(const Material& m);
};

}  // namespace engine
