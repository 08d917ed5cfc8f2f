#pragma once
// The hand-made parking level, as level data: the start, the bay, a parked
// car, cones, walls, one fatal barrier, a star and a finish trigger. It is
// what a level index plays when its file is missing or broken, so the game
// always has a level to drive; content/levels/level_0.json is the same level.

#include "content/LevelFile.h"

namespace content {

struct TestLevel {
  // World positions, metres. The car starts facing +z.
  static constexpr float kStartZ = -12;
  static constexpr float kBayZ = 10;
  static constexpr float kStarZ = -2;
  static constexpr float kBarrierX = 7;
  static constexpr float kFinishZ = 45;
  static constexpr float kParkedCarX = -4.6f;  // beside the bay, on the left

  static LevelData Data();
};

}  // namespace content
