#pragma once
// On the player's car in the city: takes the traffic spawner along (as a
// child at the car's origin, so traffic appears around the car wherever it
// drives) and sets the car up for the touch controls.

#include "platform/core/Behaviour.h"

namespace game {

class CarSettings : public engine::Behaviour {
 public:
  static constexpr std::string_view kSpawnerTag = "TrafficSpawner";

  // Scene-set; kept for the designer.
  engine::Ref<engine::GameObject> car_;

  // Run state.
  engine::Ref<engine::GameObject> trafficSpawner;

  std::string_view typeName() const override { return "CarSettings"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override {
    Car_Settings();
    ActiveMobileControls();
  }

  void Car_Settings();
  void ActiveMobileControls();
};

}  // namespace game
