#pragma once
// A level's solution: the path a careful driver takes from the start to the
// bay, as ground points (x, z in metres, y ignored), ending where the car's
// centre should stop. Read by the autopilot; the level itself ignores it.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class LevelSolution : public engine::Behaviour {
 public:
  std::vector<engine::Vec3> path;  // scene-set, in driving order

  std::string_view typeName() const override { return "LevelSolution"; }
};

}  // namespace game
