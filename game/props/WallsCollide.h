#pragma once
// A wall or door that slides back and forth on a timer: each cycle of
// `maxlimit` seconds rests `minlimit` seconds, then moves along its local
// forward axis (back in every other cycle) for the rest of the cycle.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class Rigidbody;
}

namespace game {

class WallsCollide : public engine::Behaviour {
 public:
  // Scene-set.
  float minlimit = 1;  // s of rest at the start of each cycle
  float maxlimit = 3;  // s, the cycle's length
  engine::Vec3 direction;  // kept for old scenes, not read
  float speed = 1;     // m/s while moving

  // Runtime.
  bool dooropen = true;            // moving forward in this cycle
  engine::Vec3 startingposition;   // recorded at creation, not read
  engine::Ref<engine::Rigidbody> rb;  // own body if any, not read
  float time = 0;                  // s into the cycle

  std::string_view typeName() const override { return "WallsCollide"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void Update() override;
};

}  // namespace game
