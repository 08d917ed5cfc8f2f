#pragma once
// How the scenes look: meshes, the sun, the sky and the reflection cube map.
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

// The driving scene's world: the ground tiles of `environment` get their
// asphalt, the scene its sun ("Directional light", soft shadows) and its sky,
// fog and cube-map reflections.
void DressDrivingWorld(engine::Scene& s, engine::GameObject& environment);

// A quiet backdrop for the menu-like scenes: sky, a lit floor, a sun.
void AddBackdrop(engine::Scene& s);

}  // namespace content::looks
