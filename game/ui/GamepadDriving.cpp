/*
 * Polls the controller in Update and turns its state into calls on MobileInput. Stick and trigger
 * values pass through Shaped and are compared with the value last sent, so an unchanged axis sends
 * nothing; the buttons act on the frame they go down or up. Awake has to fetch the pad and the
 * bindings first: without a pad or a MobileInput, Update does nothing.
 */
#include "game/ui/GamepadDriving.h"

#include <algorithm>
#include <cmath>

#include "game/flow/Prefs.h"
#include "game/ui/MobileInput.h"
#include "platform/core/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/ui/Slider.h"

namespace game {

using engine::GamepadAxis;
using engine::GamepadButton;

void GamepadDriving::Awake() {
  pad_ = engine().services().Get<engine::Gamepad>();
  if (!controls) controls = gameObject().GetComponent<MobileInput>();
  bindings_ = DrivingBindings::Load(Prefs(*this), &log());
}

// Past the dead zone the travel is stretched back to the full 0..1, so the
// car still reaches full lock and full throttle.
float GamepadDriving::Shaped(float v) const {
  // With the default dead zone of 0.15, a travel of 0.575 gives 0.425 / 0.85 = 0.5, and -0.575
  // gives -0.5. Scaling from the edge of the zone avoids a jump there.
  float a = std::fabs(v);
  if (a <= deadZone) return 0;
  float t = std::min(1.f, (a - deadZone) / (1 - deadZone));
  return v < 0 ? -t : t;
}

void GamepadDriving::Update() {
  MobileInput* in = controls.get();
  if (!pad_ || !in) return;
  const engine::Gamepad& p = *pad_;
  // A disconnected pad is still processed until all three remembered values are 0, so a pedal held
  // at that moment can be released by the change checks below.
  if (!p.connected() && steer_ == 0 && throttle_ == 0 && brake_ == 0) return;

  float steer = Shaped(p.axis(GamepadAxis::LeftX));
  if (steer != steer_) in->SetSteer(steer_ = steer);
  float throttle = Shaped(p.axis(GamepadAxis::RightTrigger));
  if (throttle != throttle_) in->GearBox(throttle_ = throttle);
  float brake = Shaped(p.axis(GamepadAxis::LeftTrigger));
  if (brake != brake_) in->SetBrake(brake_ = brake);

  const GamepadButton handbrake = bindings_.pad(PadAction::Handbrake), boost = bindings_.pad(PadAction::Boost);
  if (p.wentDown(handbrake)) in->SetEbrake(1);
  if (p.wentUp(handbrake)) in->SetEbrake(0);
  if (p.wentDown(boost)) in->SetBoost(true);
  if (p.wentUp(boost)) in->SetBoost(false);
  // The selector runs 0 drive, 1 park, 2 reverse.
  if (in->gearBox) {
    // The position is read once for both buttons: pressed together at park (1), they set 0 and
    // then 2, so reverse wins.
    float g = in->gearBox->value();
    if (p.wentDown(bindings_.pad(PadAction::GearTowardDrive))) in->gearBox->SetValue(std::max(0.f, g - 1));
    if (p.wentDown(bindings_.pad(PadAction::GearTowardReverse))) in->gearBox->SetValue(std::min(2.f, g + 1));
  }
  if (p.wentDown(bindings_.pad(PadAction::Pause)) && engine().time().timeScale != 0) in->Pause();
}

}  // namespace game

#include "game/ui/MobileInput.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* GamepadDriving::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<GamepadDriving>()
                                              .Add("controls", &GamepadDriving::controls)
                                              .Add("deadZone", &GamepadDriving::deadZone)
                                              .Build();
  return &table;
}

}  // namespace game
