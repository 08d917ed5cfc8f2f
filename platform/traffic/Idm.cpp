#include "platform/traffic/Idm.h"

#include <algorithm>
#include <cmath>

namespace engine {

float IdmAcceleration(const IdmParams& p, float speed, float desiredSpeed, float gap, float closing) {
  float v = std::max(0.f, speed);
  float free;
  if (desiredSpeed <= 0) {
    // A car that wants to stand (broken down, told to wait) brakes
    // comfortably to a stop; the model's free term has no limit there.
    free = v > 0 ? -p.comfortBraking / p.maxAcceleration : 0.f;
  } else {
    float ratio = v / desiredSpeed;
    free = 1.f - ratio * ratio * ratio * ratio;
  }
  float interaction = 0;
  if (gap < kNoGap) {
    float wanted = p.minGap + std::max(0.f, v * p.timeHeadway + v * closing / (2.f * std::sqrt(p.maxAcceleration * p.comfortBraking)));
    // Touching or overlapping: brake as hard as possible.
    float s = std::max(gap, 0.05f);
    interaction = (wanted / s) * (wanted / s);
  }
  float a = p.maxAcceleration * (free - interaction);
  return std::clamp(a, -p.maxBraking, p.maxAcceleration);
}

}  // namespace engine
