#pragma once
// A hand-made parking level laid out with markers (the start, the bay, a
// parked car, cones) plus walls, one fatal barrier, a star and a finish
// trigger. It stands in for the career's levels until the level files arrive.

namespace engine {
class GameObject;
}
namespace game {
class GameHandler;
}

namespace content {

struct TestLevel {
  // World positions, metres. The car starts facing +z.
  static constexpr float kStartZ = -12;
  static constexpr float kBayZ = 10;
  static constexpr float kStarZ = -2;
  static constexpr float kBarrierX = 7;
  static constexpr float kFinishZ = 45;
  static constexpr float kParkedCarX = -4.6f;  // beside the bay, on the left

  engine::GameObject* root = nullptr;  // inactive until the level controller shows it
  engine::GameObject* start = nullptr;  // the start marker (gone after the first frame)

  static TestLevel Build(engine::GameObject& holder, game::GameHandler& gh);
};

}  // namespace content
