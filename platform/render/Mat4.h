#pragma once
// 4x4 matrices for the renderer, column-major as OpenGL reads them. World
// space is the engine's (left-handed, y up, z forward); view matrices turn it
// into OpenGL's right-handed eye space (looking down -z) so the usual GL
// projection matrices apply.

#include "platform/core/Math.h"

namespace engine {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Mat4 Identity() { return {}; }
  // Translation, then rotation, then scale applied to a point (T * R * S).
  static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
  // World to eye space for an eye at `position` looking along rotation * +z.
  static Mat4 View(Vec3 position, Quat rotation);
  // Vertical field of view in degrees; near and far in metres, both > 0.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearClip, float farClip);

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  // Point with the perspective divide.
  Vec3 TransformPoint(Vec3 p) const;
  Vec3 TransformDirection(Vec3 d) const;
  // General inverse; the identity for a singular matrix.
  Mat4 Inverse() const;
  // The upper-left 3x3 of the inverse transpose, for normals (column-major).
  void NormalMatrix(float out[9]) const;
};

}  // namespace engine
