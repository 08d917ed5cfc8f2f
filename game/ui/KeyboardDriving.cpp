#include "game/ui/KeyboardDriving.h"

#include "game/levels/VehicleMenu.h"
#include "game/ui/MobileInput.h"
#include "platform/core/Engine.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Slider.h"

namespace game {

using engine::Key;

void KeyboardDriving::Awake() { keys_ = engine().services().Get<engine::Keyboard>(); }

void KeyboardDriving::Update() {
  MobileInput* in = controls.get();
  if (!keys_ || !in) return;
  if (engine().time().timeScale != 0) pausedByKey_ = false;
  const engine::Keyboard& k = *keys_;
  auto down = [&](Key a, Key b) { return k.wentDown(a) || k.wentDown(b); };
  auto up = [&](Key a, Key b) { return k.wentUp(a) || k.wentUp(b); };
  auto held = [&](Key a, Key b) { return k.held(a) || k.held(b); };

  // The pedal goes through the gear selector, like the throttle slider.
  if (down(Key::Up, Key::W)) in->GearBox(1.f);
  if (up(Key::Up, Key::W)) in->GearBox(0.f);
  if (down(Key::Down, Key::S)) in->SetBrake(1);
  if (up(Key::Down, Key::S)) in->SetBrake(0);

  bool left = held(Key::Left, Key::A), right = held(Key::Right, Key::D);
  bool steerChanged = down(Key::Left, Key::A) || down(Key::Right, Key::D) || up(Key::Left, Key::A) ||
                      up(Key::Right, Key::D);
  if (steerChanged) in->SetSteer((right ? 1.f : 0.f) - (left ? 1.f : 0.f));

  if (k.wentDown(Key::Space)) in->SetEbrake(1);
  if (k.wentUp(Key::Space)) in->SetEbrake(0);
  if (k.wentDown(Key::Shift)) in->SetBoost(true);
  if (k.wentUp(Key::Shift)) in->SetBoost(false);

  const Key gears[] = {Key::Num1, Key::Num2, Key::Num3};  // drive, park, reverse
  for (int g = 0; g < 3; ++g)
    if (k.wentDown(gears[g]) && in->gearBox) in->gearBox->SetValue(static_cast<float>(g));

  if (k.wentDown(Key::R)) in->RepairCar();
  if (k.wentDown(Key::C) && vehicleMenu) vehicleMenu->SwitchCamera(1);
  if (k.wentDown(Key::Escape)) TogglePause(*in);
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
  static const engine::FieldTable table = engine::FieldsOf<KeyboardDriving>()
                                              .Add("controls", &KeyboardDriving::controls)
                                              .Required()
                                              .Add("vehicleMenu", &KeyboardDriving::vehicleMenu)
                                              .Build();
  return &table;
}

}  // namespace game
