#pragma once
// A box that falls kDelaySeconds after anything touches it: it gains a
// rigid body and from then on moves under physics.

#include "platform/core/Behaviour.h"

namespace game {

class DelayedMoveBox : public engine::Behaviour {
 public:
  static constexpr float kDelaySeconds = 3;

  std::string_view typeName() const override { return "DelayedMoveBox"; }
  void OnCollisionEnter(const engine::Collision& other) override;

 private:
  // Each touch waits on its own; the first to finish adds the body, the
  // rest find it there (an object has at most one).
  engine::Coroutine Fall();
};

}  // namespace game
