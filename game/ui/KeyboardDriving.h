#pragma once
// Drives with the keyboard through the same operations the on-screen controls
// call, with the player's key bindings (by default arrows or WASD for the
// pedal and steering, Space handbrake, Shift boost, 1/2/3 drive/park/reverse,
// R repair, C camera, Escape pause); the pause key again resumes a pause it
// started. The bindings are read when the scene starts. Keys only change an input when they go
// down or up, so touch controls keep working beside them.

#include "game/ui/DrivingBindings.h"
#include "platform/core/Behaviour.h"

namespace engine {
class Keyboard;
}

namespace game {

class MobileInput;
class VehicleMenu;

class KeyboardDriving : public engine::Behaviour {
 public:
  engine::Ref<MobileInput> controls;  // scene-set
  engine::Ref<VehicleMenu> vehicleMenu;

  std::string_view typeName() const override { return "KeyboardDriving"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void Update() override;

 private:
  void TogglePause(MobileInput& in);

  engine::Keyboard* keys_ = nullptr;
  DrivingBindings bindings_ = DrivingBindings::Defaults();
  // Escape paused the game and it has not run since: Escape resumes it. A
  // pause from the pause button, or one already resumed, is not ours.
  bool pausedByKey_ = false;
};

}  // namespace game
