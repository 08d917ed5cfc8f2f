/*
 * Turns touches on the driving controls into plain input values and switches between the steering
 * modes. Awake restores the mode kept in the preferences, and Start finds the two behaviours that
 * Driving asks before the car may hear anything. The setters store their values even while Driving
 * is false, because the gate sits in the read accessors of the header. The gear selector and the
 * throttle slider meet in ApplyGear, which sends the throttle to accel or to brake.
 */
#include "game/ui/MobileInput.h"

#include <algorithm>

#include "game/ads/AdsManager.h"
#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/levels/GameHandler.h"
#include "game/levels/VehicleMenu.h"
#include "game/levels/VehicleStart.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

namespace {
float Clamp01(float f) { return std::clamp(f, 0.f, 1.f); }
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

// Built on the first call and shared by all instances. Both GearBox overloads go under one name,
// so each needs a cast to pick its member pointer, and "SetCotrolUI" leads to the variant that
// takes an object.
const engine::OperationTable* MobileInput::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<MobileInput>()
          .Add("SetAccel", &MobileInput::SetAccel)
          .Add("SetBrake", &MobileInput::SetBrake)
          .Add("SetBrakeOnly", &MobileInput::SetBrakeOnly)
          .Add("SetEbrake", &MobileInput::SetEbrake)
          .Add("SetSteer", &MobileInput::SetSteer)
          .Add("SetSteerWheel", &MobileInput::SetSteerWheel)
          .Add("SetBoost", &MobileInput::SetBoost)
          .Add("GearBox", static_cast<void (MobileInput::*)()>(&MobileInput::GearBox))
          .Add("GearBox", static_cast<void (MobileInput::*)(float)>(&MobileInput::GearBox))
          .Add("NeutralGear", &MobileInput::NeutralGear)
          .Add("SetControl", &MobileInput::SetControl)
          .Add("DisableAllControl", &MobileInput::DisableAllControl)
          .Add("SetCotrolUI", &MobileInput::SetCotrolUIOf)
          .Add("InputResetter", &MobileInput::InputResetter)
          .Add("Pause", &MobileInput::Pause)
          .Add("RepairCar", &MobileInput::RepairCar)
          .Add("AnalyticsSend", &MobileInput::AnalyticsSend)
          .Build();
  return &t;
}

void MobileInput::Awake() {
  std::string mode = Prefs(*this).GetString(keys::GameMode, kDefaultMode);
  // ControlsSetter shows the chosen mode but does not hide the others, so everything is switched
  // off first. With nothing saved the mode is "Wheel".
  DisableAllControl();
  ControlsSetter(mode, true);
  check = true;
}

void MobileInput::Start() {
  starter_ = gameObject().GetComponent<VehicleStart>();
  gameHandler_ = GameHandler::Find(engine());
}

// A missing behaviour does not block: a scene with neither a VehicleStart here nor a GameHandler
// always drives. The same holds until Start has filled the two references.
bool MobileInput::Driving() const {
  if (starter_ && !starter_->started()) return false;
  return !(gameHandler_ && gameHandler_->RunOver());
}

void MobileInput::SetAccel(float f) { accel = Clamp01(f); }
void MobileInput::SetBrake(float f) { brake = Clamp01(f); }
void MobileInput::SetEbrake(float f) { ebrake = Clamp01(f); }
void MobileInput::SetSteer(float f) { steer = std::clamp(f, -1.f, 1.f); }
void MobileInput::SetSteerWheel(float setSteeer_) { steer = std::clamp(setSteeer_, -1.f, 1.f); }

// In slot 0 brake acts as the reverse throttle, so the pedal must not feed it and works through
// ebrake alone. A press of 0.7 gives brake 0 and ebrake 0.7 there, and 0.7 for both in any other
// slot or without a vehicleMenu.
void MobileInput::SetBrakeOnly(float f) {
  bool inReverseSlot = vehicleMenu && vehicleMenu->currentGearSlot() == 0;
  brake = inReverseSlot ? 0 : Clamp01(f);
  ebrake = Clamp01(f);
}

// Boost brings its own full throttle. Releasing it sets accel to 0 whatever the slider shows, so
// the throttle stays at rest until another control writes it.
void MobileInput::SetBoost(bool b) {
  accel = 1;
  boost = b;
  if (!b) accel = 0;
}

// Routes the throttle by the selector's value: at 0 it becomes accel, at 2 it becomes brake. At 1,
// which also stands in for a missing selector, neither changes. The comparisons are exact, so the
// selector has to deliver whole numbers. With clearOther, going from 0 to 2 at throttle 0.6 turns
// accel 0.6, brake 0 into accel 0, brake 0.6.
void MobileInput::ApplyGear(float throttle, bool clearOther) {
  float g = gearBox ? gearBox->value() : 1;
  if (g == 0) {
    if (clearOther) brake = 0;
    accel = throttle;
  } else if (g == 2) {
    if (clearOther) accel = 0;
    brake = throttle;
  }
}

// Reads the slider itself and clears the opposite input, so a change between 0 and 2 cannot leave
// the old direction pressed.
void MobileInput::GearBox() { ApplyGear(accelSlider ? accelSlider->value() : 0, true); }

// Takes the throttle from the caller and leaves the opposite input alone, so a brake held through
// SetBrake survives a throttle change in drive.
void MobileInput::GearBox(float value) {
  log().Info("GearBox " + engine::ArgToString(value));
  ApplyGear(value, false);
}

void MobileInput::NeutralGear() {
  // The slider moves without telling its listeners, so the GearBox call below is what carries the
  // 0 into accel or brake.
  if (accelSlider) accelSlider->SetValueWithoutNotify(0);
  GearBox();
}

void MobileInput::SetControl(const std::string& mode) {
  DisableAllControl();
  ControlsSetter(mode, true);
}

void MobileInput::ControlsSetter(const std::string& type, bool state) {
  if (type == "Button") {
    Show(touchButton, state);
    SetCotrolUI(buttonCtrl.get());
  } else if (type == "Tilt") {
    accelerometer = state;
    Show(tiltControl, state);
    SetCotrolUI(tiltCtrl.get());
  } else if (type == "Wheel") {
    Show(steerWheelControl, state);
    SetCotrolUI(wheelCtrl.get());
  }
  // Awake reads this key, so the choice carries over to the next scene that has these controls.
  Prefs(*this).SetString(keys::GameMode, type);
}

void MobileInput::DisableAllControl() {
  Show(touchButton, false);
  // Cleared together with the panels, otherwise tiltSteering would still report true after a
  // change to buttons or wheel.
  accelerometer = false;
  Show(tiltControl, false);
  Show(steerWheelControl, false);
}

// Resets all three buttons before colouring one, so at most one is highlighted; a null selection
// leaves them all in kOtherMode.
void MobileInput::SetCotrolUI(engine::Button* selected) {
  for (auto* b : {buttonCtrl.get(), tiltCtrl.get(), wheelCtrl.get()})
    if (b)
      if (auto* img = b->gameObject().GetComponent<engine::Image>()) img->setColor(kOtherMode);
  if (selected)
    if (auto* img = selected->gameObject().GetComponent<engine::Image>()) img->setColor(kActiveMode);
}

void MobileInput::SetCotrolUIOf(engine::GameObject* buttonObject) {
  SetCotrolUI(buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr);
}

void MobileInput::InputResetter() {
  brake = steer = ebrake = 0;
  accel = 0;
  boost = false;
}

// The ad is optional but the pause is not: without an ads manager the time scale still drops to 0
// and the panel opens.
void MobileInput::Pause() {
  if (auto* ads = AdsManager::AdsM.get()) ads->ShowInterstitial();
  engine().time().timeScale = 0;
  Show(pausePanel, true);
}

void MobileInput::RepairCar() {
  auto& prefs = Prefs(*this);
  // Counted before the car is looked up, so a repair adds 1 even when no object carries the tag.
  prefs.SetFloat(keys::CarRepaired, prefs.GetFloat(keys::CarRepaired, 0) + 1);
  car = engine().FindWithTag("Car");
  if (!car) return;
  if (auto* controller = car->GetComponent<engine::VehicleController>()) controller->ResetUpright();
}

}  // namespace game

#include "game/levels/VehicleMenu.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace game {

// Lists scene references only; the input values and the references found in Start are not among
// them.
const engine::FieldTable* MobileInput::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<MobileInput>()
                                              .Add("pausePanel", &MobileInput::pausePanel)
                                              .Add("car", &MobileInput::car)
                                              .Add("vehicleMenu", &MobileInput::vehicleMenu)
                                              .Required()
                                              .Add("tiltControl", &MobileInput::tiltControl)
                                              .Required()
                                              .Add("touchButton", &MobileInput::touchButton)
                                              .Required()
                                              .Add("steerWheelControl", &MobileInput::steerWheelControl)
                                              .Required()
                                              .Add("tiltCtrl", &MobileInput::tiltCtrl)
                                              .Add("buttonCtrl", &MobileInput::buttonCtrl)
                                              .Add("wheelCtrl", &MobileInput::wheelCtrl)
                                              .Add("gearBox", &MobileInput::gearBox)
                                              .Required()
                                              .Add("accelSlider", &MobileInput::accelSlider)
                                              .Required()
                                              .Build();
  return &table;
}

}  // namespace game
