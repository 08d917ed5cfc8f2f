#pragma once
// A water volume's trigger: a taxi that drives in is stopped, its controls
// are let go, and 2 s later it is put back on the road by the ride
// controller. The trigger is off until then, so one fall resets once.

#include "platform/core/Behaviour.h"

namespace engine {
class Collider;
class MobileVehicleInput;
}  // namespace engine

namespace game {

class MobileInput;
class TaxiMode;

class WaterResetZone : public engine::Behaviour {
 public:
  static constexpr float kResetSeconds = 2;

  // Scene-set: the touch driving controls.
  engine::Ref<MobileInput> mobileInput;

  // Run state.
  engine::Ref<engine::GameObject> vehicle;
  engine::Ref<TaxiMode> taxiMode;
  bool collision_ = false;  // a reset is pending

  std::string_view typeName() const override { return "WaterResetZone"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnTriggerEnter(const engine::Contact& other) override;

  void ResetPosition();

 private:
  void ZeroControls();
  void SetReader(bool on);
  void SetOwnCollider(bool on);
};

}  // namespace game
