#pragma once
// A level's solution: the path a careful driver takes from the start to the
// bay, as ground points (x, z in metres, y ignored), ending where the car's
// centre should stop. A point marked reverse is reached backing up: the
// driver stops at the point before it and selects reverse (and drive again
// at the next forward point). Read by the autopilot; the level ignores it.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class LevelSolution : public engine::Behaviour {
 public:
  struct Waypoint {
    engine::Vec3 at;  // metres, world
    bool reverse = false;
  };
  std::vector<Waypoint> path;  // scene-set, in driving order

  std::string_view typeName() const override { return "LevelSolution"; }
  const engine::FieldTable* fields() const override;
};

}  // namespace game
