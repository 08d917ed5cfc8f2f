#include "platform/camera/CameraSmoothing.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DampFactor(float dampingSeconds, float dt) {
  if (!(dampingSeconds > 0)) return 1;  // 0, negative and NaN all mean "no damping"
  if (!(dt > 0)) return 0;              // a paused frame moves nothing
  return 1.f - std::exp(-dt / dampingSeconds);
}

float LerpAngle(float a, float b, float t) {
  float delta = std::fmod(b - a, 360.f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  // Wrapped, so a camera that circles for an hour keeps its precision.
  float r = std::fmod(a + delta * t, 360.f);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return r;
}

float HeadingOf(Vec3 dir, float fallback) {
  float flat = dir.x * dir.x + dir.z * dir.z;
  if (flat < 1e-8f) return fallback;
  return std::atan2(dir.x, dir.z) * kRad2Deg;
}

}  // namespace engine
