#pragma once
// Drives with a game controller through the same operations the on-screen
// controls and the keyboard call: left stick steers, right trigger is the
// pedal through the gear selector, left trigger brakes (and backs up in
// reverse); the buttons are the player's bindings, by default A handbrake,
// B boost, Y and X step the gear selector toward drive and toward reverse,
// Start pauses. An input is only passed on when
// it changes, so touch and keys keep working while the controller rests.

#include "game/ui/DrivingBindings.h"
#include "platform/core/Behaviour.h"

namespace engine {
class Gamepad;
}

namespace game {

class MobileInput;

class GamepadDriving : public engine::Behaviour {
 public:
  // Scene-set; when unset, the MobileInput on this object.
  engine::Ref<MobileInput> controls;
  // Stick travel ignored around the centre, and trigger travel ignored at
  // rest, as a fraction of full travel: worn sticks do not return to 0.
  float deadZone = 0.15f;

  std::string_view typeName() const override { return "GamepadDriving"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void Update() override;

 private:
  float Shaped(float v) const;

  engine::Gamepad* pad_ = nullptr;
  DrivingBindings bindings_ = DrivingBindings::Defaults();
  float steer_ = 0, throttle_ = 0, brake_ = 0;  // what was last passed on
};

}  // namespace game
