#pragma once
// Governs one traffic car: shows it while traffic is switched on and hides it
// while it is too far from the player's car. Hidden cars come back with the
// next once-a-second look at the setting.

#include "platform/core/Behaviour.h"

namespace game {

class TrafficCarState : public engine::Behaviour {
 public:
  static constexpr float kInitSeconds = 2;           // car lookup and first hiding
  static constexpr float kStateFirstSeconds = 2;     // first look at the setting
  static constexpr float kControlFirstSeconds = 1;   // first distance check
  static constexpr float kPeriodSeconds = 1;
  static constexpr float kVisibleDistance = 200;     // world units (metres)
  static constexpr std::string_view kCarTag = "Car";

  // Scene-set.
  engine::Ref<engine::GameObject> trafficCar;

  // Run state.
  engine::Ref<engine::GameObject> taxiCar;
  bool trafficState = false;

  std::string_view typeName() const override { return "TrafficCarState"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;

  void InitValue();
  void TrafficState();
  void ControlTraffic();
};

}  // namespace game
