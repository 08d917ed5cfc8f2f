#pragma once
// Builds a level from a level file's record: an inactive "Level N" root with
// markers (the start, the bay, parked cars, props), static walls, obstacles,
// placed pieces (moving obstacles and props), a star and a finish trigger,
// laid out exactly as the hand-made test level does it, so the level
// controller can show it like any other level.
//
// Positions are local to the root. The root stays at the origin, unturned:
// the bay and parked car markers use their local position as a world one.

#include <string>
#include <vector>

#include "content/LevelFile.h"

namespace engine {
class GameObject;
}
namespace game {
class GameHandler;
}

namespace content {

struct LevelRoot {
  // Edge length of the star's pickup trigger, metres.
  static constexpr float kStarSize = 1.2f;

  engine::GameObject* root = nullptr;   // inactive until the level controller shows it
  engine::GameObject* start = nullptr;  // the start marker (gone after the level's first frame)
  std::vector<std::string> errors;      // pieces that could not be placed or set, "FILE: field: message"

  // `data` is expected to come from ParseLevel/LoadLevelFile, which checked it.
  static LevelRoot Build(engine::GameObject& holder, const LevelData& data, game::GameHandler& gh);
};

}  // namespace content
