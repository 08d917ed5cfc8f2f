#pragma once
// How the code-built parts look: meshes, paints, lamps and the reflection
// cube map (the scene files set their own sky and sun).
// Scene builders and templates call these after building the objects, so
// what a thing is (colliders, behaviours) stays apart from how it is drawn.

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
class GameObject;
class Resources;
class Scene;
}  // namespace engine

namespace content::looks {

inline engine::Material Paint(engine::Color c, float reflectivity = 0) {
  engine::Material m;
  m.color = c;
  m.reflectivity = reflectivity;
  return m;
}
// A lamp: dark by day, its colour glowing at `strength`.
inline engine::Material Glow(engine::Color c, float strength = 1) {
  engine::Material m;
  m.color = {c.r * 0.3f, c.g * 0.3f, c.b * 0.3f, 1};
  m.emission = {c.r * strength, c.g * strength, c.b * strength, 1};
  return m;
}

engine::MeshRenderer& AddMesh(engine::GameObject& o, engine::MeshShape shape, engine::Vec3 size,
                              const engine::Material& m, engine::Vec3 center = {});

// Registers the "Bridge cubemap" reflection cube map once.
void RegisterCubeMaps(engine::Resources& r);


}  // namespace content::looks
