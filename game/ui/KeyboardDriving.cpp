/*
 * Turns key presses and releases into calls on MobileInput, the gear selector and the vehicle
 * menu. Awake fetches the keyboard and the stored bindings; Update then goes through the actions
 * one by one and returns at once when the keyboard or the controls are absent. The pause key goes
 * through TogglePause, which shares pausedByKey_ with Update to tell its own pause from one
 * started elsewhere.
 */
#include "game/ui/KeyboardDriving.h"

#include "game/flow/Prefs.h"
#include "game/levels/VehicleMenu.h"
#include "game/ui/MobileInput.h"
#include "platform/core/Engine.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Slider.h"

namespace game {

void KeyboardDriving::Awake() {
  keys_ = engine().services().Get<engine::Keyboard>();
  bindings_ = DrivingBindings::Load(Prefs(*this), &log());
}

void KeyboardDriving::Update() {
  MobileInput* in = controls.get();
  if (!keys_ || !in) return;
  // Time running again means that the last pause is over, however it ended. Without this reset,
  // the key could later resume a pause it did not start.
  if (engine().time().timeScale != 0) pausedByKey_ = false;
  const engine::Keyboard& k = *keys_;
  const DrivingBindings& b = bindings_;
  using A = DriveAction;

  // The pedal goes through the gear selector, like the throttle slider.
  if (b.wentDown(k, A::Throttle)) in->GearBox(1.f);
  if (b.wentUp(k, A::Throttle)) in->GearBox(0.f);
  if (b.wentDown(k, A::Brake)) in->SetBrake(1);
  if (b.wentUp(k, A::Brake)) in->SetBrake(0);

  bool steerChanged = b.wentDown(k, A::SteerLeft) || b.wentDown(k, A::SteerRight) || b.wentUp(k, A::SteerLeft) ||
                      b.wentUp(k, A::SteerRight);
  // Steering is worked out from the keys held now, not from the one that changed. Pressing right
  // while left is held gives 1 - 1 = 0, and letting go of left then gives 1.
  if (steerChanged) in->SetSteer((b.held(k, A::SteerRight) ? 1.f : 0.f) - (b.held(k, A::SteerLeft) ? 1.f : 0.f));

  if (b.wentDown(k, A::Handbrake)) in->SetEbrake(1);
  if (b.wentUp(k, A::Handbrake)) in->SetEbrake(0);
  if (b.wentDown(k, A::Boost)) in->SetBoost(true);
  if (b.wentUp(k, A::Boost)) in->SetBoost(false);

  const A gears[] = {A::Drive, A::Park, A::Reverse};  // selector positions 0, 1, 2
  for (int g = 0; g < 3; ++g)
    if (b.wentDown(k, gears[g]) && in->gearBox) in->gearBox->SetValue(static_cast<float>(g));

  if (b.wentDown(k, A::Repair)) in->RepairCar();
  if (b.wentDown(k, A::Camera) && vehicleMenu) vehicleMenu->SwitchCamera(1);
  if (b.wentDown(k, A::Pause)) TogglePause(*in);
}

// Resuming does what the pause panel's resume does: the game runs again at
// its normal speed and the panel goes away.
void KeyboardDriving::TogglePause(MobileInput& in) {
  engine::Time& t = engine().time();
  if (t.timeScale != 0) {
    in.Pause();
    pausedByKey_ = true;
    return;
  }
  // The game is stopped but not by this key, so the pause is left to whatever started it.
  if (!pausedByKey_) return;
  pausedByKey_ = false;
  t.timeScale = 1;
  if (in.pausePanel) in.pausePanel->SetActive(false);
}

}  // namespace game

#include "game/levels/VehicleMenu.h"
#include "game/ui/MobileInput.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* KeyboardDriving::fields() const {
  // Built on the first call and shared by all instances, since it holds member pointers and no
  // object's values.
  static const engine::FieldTable table = engine::FieldsOf<KeyboardDriving>()
                                              .Add("controls", &KeyboardDriving::controls)
                                              .Required()
                                              .Add("vehicleMenu", &KeyboardDriving::vehicleMenu)
                                              .Build();
  return &table;
}

}  // namespace game
