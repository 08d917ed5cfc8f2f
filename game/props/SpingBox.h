#pragma once
// A spring box: whatever drives into its trigger is shoved sideways, along
// the box's own right axis.

#include "platform/core/Behaviour.h"

namespace game {

class SpingBox : public engine::Behaviour {
 public:
  static constexpr float kPushForce = 80;  // N, for one step

  std::string_view typeName() const override { return "SpingBox"; }
  void OnTriggerEnter(const engine::Contact& other) override;
};

}  // namespace game
