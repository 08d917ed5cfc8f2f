#pragma once
// Draws one primitive shape on its object. A composed mesh is several
// MeshRenderers on an object and its children. Scene builders set the
// fields; the renderer reads them every frame, so changes show at once.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/MeshShape.h"

namespace engine {

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshShape s, Vec3 sz, Material m) : shape(s), size(sz), material(std::move(m)) {}
  std::string_view typeName() const override { return "MeshRenderer"; }
  const FieldTable* fields() const override;

  MeshShape shape = MeshShape::Box;
  Vec3 size = Vec3::One();   // metres, in the object's space (see MeshShape.h)
  Vec3 center;               // offset from the object's origin, metres
  Quat rotation;             // of the shape relative to its object
  Material material;
  bool castShadows = true;
  bool receiveShadows = true;
  bool enabled = true;
};

}  // namespace engine
