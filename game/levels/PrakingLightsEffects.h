#pragma once
// The bay's light sequence: four lights come on one after another after it
// is enabled, and all go out when it is disabled.

#include <vector>

#include "platform/core/Behaviour.h"

namespace game {

class PrakingLightsEffects : public engine::Behaviour {
 public:
  // Seconds after enabling at which lights 0..3 come on.
  static constexpr float kOnAfter[4] = {0.99f, 1.3f, 2.0f, 2.3f};

  // Scene-set.
  std::vector<engine::Ref<engine::GameObject>> lights;  // at least four
  float timeValue = 0;                                   // not used

  float time = 0;  // seconds since enabled

  std::string_view typeName() const override { return "PrakingLightsEffects"; }
  const engine::FieldTable* fields() const override;
  void OnEnable() override { time = 0; }
  void Update() override;
  void OnDisable() override;
};

}  // namespace game
