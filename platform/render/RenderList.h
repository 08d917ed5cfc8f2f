#pragma once
// What one frame draws, gathered from the active scene and the surviving
// area: every enabled MeshRenderer on an active object with its world
// matrix and bounding sphere, the first enabled light, the main camera and
// the scene's environment. Refilled every frame into the same storage, so a
// steady scene allocates nothing.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mat4.h"

namespace engine {

class Camera;
class Engine;
class GameObject;
class Light;
class MeshRenderer;
class RenderEnvironment;

struct DrawItem {
  const MeshRenderer* mesh;
  Mat4 model;   // unit shape to world
  Vec3 centre;  // bounding sphere, world space, metres
  float radius;
};

class RenderList {
 public:
  void Collect(Engine& engine);

  const std::vector<DrawItem>& items() const { return items_; }
  const Light* light() const { return light_; }
  const Camera* camera() const { return camera_; }
  const RenderEnvironment* environment() const { return environment_; }

 private:
  void Visit(const GameObject& o, bool activeScene);

  std::vector<DrawItem> items_;
  const Light* light_ = nullptr;
  const Camera* camera_ = nullptr;
  const RenderEnvironment* environment_ = nullptr;
};

}  // namespace engine
