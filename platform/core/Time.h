#pragma once
// Frame and physics time as behaviours see it. Seconds throughout.

#include <cstdint>

namespace engine {

struct Time {
  static constexpr float kMaxFrameTime = 1.f / 3.f;  // longer frames are cut to this

  float deltaTime = 0;          // last frame, capped, times timeScale
  float unscaledDeltaTime = 0;  // last frame, capped
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  double time = 0;               // scaled seconds since start
  double unscaledTime = 0;       // real seconds since start
  double timeSinceLevelLoad = 0; // scaled; reset when a scene becomes active
  double fixedTime = 0;          // scaled time of the last fixed step
  uint64_t frameCount = 0;       // frames begun
  bool inFixedStep = false;      // true while FixedUpdate and physics run
};

}  // namespace engine
