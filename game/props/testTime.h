#pragma once
// Sets the time scale every frame (slow motion for trying a course). A
// scene that holds one runs at its `time` whatever else sets the scale.

#include "platform/core/Behaviour.h"

namespace game {

class testTime : public engine::Behaviour {
 public:
  // Scene-set.
  float time = 1;  // the time scale, 1 normal

  std::string_view typeName() const override { return "testTime"; }
  const engine::FieldTable* fields() const override;
  void Update() override;
};

}  // namespace game
