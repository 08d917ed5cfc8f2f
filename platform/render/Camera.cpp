/*
 * Turns a camera's pose and lens fields into view and projection matrices, which WorldToPixel
 * chains to place a world point on an image.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"

namespace engine {

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  return Mat4::View(t.position(), t.rotation());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return Mat4::Perspective(fieldOfView, aspect > 0 ? aspect : 1, nearClip, farClip);
}

bool Camera::WorldToPixel(Vec3 world, int width, int height, float& px, float& py) const {
  if (width <= 0 || height <= 0) return false;
  Vec4 clip = ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) *
              (ViewMatrix() * Vec4{world.x, world.y, world.z, 1});
  // Must precede the divides by w; on this path px and py stay unwritten.
  if (clip.w <= 1e-6f) return false;
  px = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
  // Pixel rows grow downwards, so y/w of 1 gives 0 and -1 gives height; off-image points still
  // return true.
  py = (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(height);
  return true;
}

Camera* Camera::Main(const Engine& engine) {
  for (GameObject* o : engine.FindAllWithTag("MainCamera"))
    if (auto* c = o->GetComponent<Camera>()) return c;
  return nullptr;
}

}  // namespace engine
