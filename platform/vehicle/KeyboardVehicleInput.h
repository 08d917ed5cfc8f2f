#pragma once
// Drives the car from the keyboard: up accelerates, down brakes (and backs up
// when the controller's brake-is-reverse is on), left and right steer, space
// is the handbrake, shift boosts. In the air the same keys turn and tip the
// car. Keys come from the engine's KeyState service unless set.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/vehicle/VehicleInput.h"

namespace engine {

class KeyState;
class VehicleController;

class KeyboardVehicleInput : public Behaviour {
 public:
  std::string_view typeName() const override { return "KeyboardVehicleInput"; }
  const FieldTable* fields() const override;

  // Keys give full lock at once, which snaps the car sideways; the stick
  // moves toward a held key at steerRate and back to centre at recentreRate,
  // in full locks per second.
  float steerRate = 3.5f;
  float recentreRate = 6.f;

  void Awake() override;
  void FixedUpdate() override;

  // Null falls back to the service. Must outlive this behaviour.
  void SetKeys(KeyState* keys) { keys_ = keys; }
  const VehicleInput& last() const { return input_; }

  // The commands for one step, given where the stick was before.
  static VehicleInput Read(const KeyState& keys, float previousSteer, float steerRate, float recentreRate,
                           float seconds);

 private:
  KeyState* keys_ = nullptr;
  Ref<VehicleController> controller_;
  VehicleInput input_;
  bool warned_ = false;
};

}  // namespace engine
