#pragma once
// A hand-made parking level: a start, a bay with its two sensors and lights,
// walls and cones, one fatal barrier, a star and a finish trigger. It stands
// in for level 0 until the level files arrive.

namespace engine {
class GameObject;
}

namespace content {

struct TestLevel {
  // World positions, metres. The car starts facing +z.
  static constexpr float kStartZ = -12;
  static constexpr float kBayZ = 10;
  static constexpr float kStarZ = -2;
  static constexpr float kBarrierX = 7;
  static constexpr float kFinishZ = 45;

  engine::GameObject* root = nullptr;  // inactive until the level controller shows it
  engine::GameObject* start = nullptr;
  engine::GameObject* bay = nullptr;

  static TestLevel Build(engine::GameObject& holder);
};

}  // namespace content
