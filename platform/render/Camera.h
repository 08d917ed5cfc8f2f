#pragma once
// The eye the scene is drawn from: sits on its object, looks along the
// object's forward (+z). The renderer draws from the "MainCamera"-tagged
// object's Camera; the rigs (follow, orbit) move that object.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/render/Mat4.h"

namespace engine {

class Engine;

class Camera final : public Component {
 public:
  std::string_view typeName() const override { return "Camera"; }
  const FieldTable* fields() const override;

  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;   // metres
  float farClip = 1000;    // metres
  Color clearColor{0.19f, 0.30f, 0.47f, 1};  // behind the sky, seen only without one

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // Pixel position (x right, y down from the top-left corner) of a world
  // point on a width x height image; false when it lies behind the camera.
  bool WorldToPixel(Vec3 world, int width, int height, float& px, float& py) const;

  // The Camera of the active "MainCamera"-tagged object, or null.
  static Camera* Main(const Engine& engine);
};

}  // namespace engine
