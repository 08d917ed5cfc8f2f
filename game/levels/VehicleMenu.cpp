/*
 * Creates the chosen car and keeps the driving display in step with it. Awake only gathers
 * settings and camera rigs and raises activateCar; the first Update spawns the car, and the
 * display is refreshed from that frame on. SpawnVehicle hands the new car to the level handler,
 * the sound buttons and the cameras, and resets the remembered display values. UpdateDisplay
 * compares fresh readings with those values and rebuilds a text only when they differ.
 * SwitchCamera stores the chosen view, while ApplyCamera only puts a view into effect.
 */
#include "game/levels/VehicleMenu.h"

#include <cmath>
#include <cstdio>

#include "game/flow/Keys.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/Prefs.h"
#include "game/flow/SpeedUnit.h"
#include "game/levels/CarSound.h"
#include "game/levels/GameHandler.h"
#include "platform/camera/OrbitFollowCamera.h"
#include "platform/camera/SmoothFollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/ContinuouslyVariableTransmission.h"
#include "platform/vehicle/SteppedTransmission.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

// The table is built on the first call and shared by all instances. The strings stand apart from
// the method names, so renaming a method does not change the name it is called by.
const engine::OperationTable* VehicleMenu::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<VehicleMenu>()
                                              .Add("SpawnVehicle", &VehicleMenu::SpawnVehicle)
                                              .Add("SwitchCamera", &VehicleMenu::SwitchCamera)
                                              .Build();
  return &t;
}

int VehicleMenu::DisplayedSpeed(float metresPerSecond) {
  // The cast drops the fraction instead of rounding: 10 m/s is 22.37 mph and gives 22.
  return static_cast<int>(metresPerSecond * kMphPerMetrePerSecond);
}

// The order of the tests decides the letter: park wins even while the box is in reverse, and a
// selector on reverse wins over any slot but park's. With the selector on drive or absent (-1),
// the slot decides. Forward gears start at slot 2, so slot 4 reads "Gear: 3" in manual shifting
// and "Gear: D" in automatic.
std::string VehicleMenu::GearLabel(int selector, int slot, bool automatic) {
  constexpr int kPark = 1, kReverse = 2;  // the selector's middle and bottom positions
  if (selector == kPark) return "Gear: P";
  if (selector == kReverse || slot == 0) return "Gear: R";
  if (slot == 1) return "Gear: N";
  return "Gear: " + (automatic ? std::string("D") : std::to_string(slot - 1));
}

void VehicleMenu::OnEnable() { gameHandler = GameHandler::Find(engine()); }

void VehicleMenu::Awake() {
  // The spawn waits for the first Update, which leaves time for spawnPoint and spawnRot to be set
  // after this call.
  activateCar = true;
  needleRotation = 0;
  // A unit set in the scene wins; only an empty one is filled in for the player.
  if (speedUnit.empty()) speedUnit = std::string(SpeedUnit::Player());
  // The stored flag can only switch stunt mode on, and driving assist with it. Any value but 1
  // leaves both as the scene set them.
  if (Prefs(*this).GetInt(keys::IsStuntMode, 0) == 1) assist = stuntMode = true;
  // When the tagged camera is found, its components replace the references set in the scene;
  // otherwise those stay.
  if (engine::GameObject* camObj = engine().FindWithTag("MainCamera")) {
    cam = camObj->GetComponent<engine::OrbitFollowCamera>();
    cam2 = camObj->GetComponent<engine::SmoothFollowCamera>();
  }
}

void VehicleMenu::Update() {
  if (activateCar) {
    // Cleared before the spawn, so a bad stored index is logged once and not again on each frame.
    activateCar = false;
    SpawnVehicle(Prefs(*this).GetInt(keys::CarSelected, 0));
  }
  // Both are tested because a car may have been spawned without a controller, and UpdateDisplay
  // uses the controller unchecked.
  if (newVehicle && controller) UpdateDisplay();
}

void VehicleMenu::SpawnVehicle(int vehicle) {
  // The sign is tested before the cast, since a negative index would turn into a huge size_t. An
  // empty entry in the list is refused like an index out of range, and the current car and display
  // stay untouched.
  if (vehicle < 0 || static_cast<size_t>(vehicle) >= vehicles.size() || !vehicles[static_cast<size_t>(vehicle)]) {
    log().Error("No vehicle template for vehicle " + std::to_string(vehicle));
    return;
  }
  engine::GameObject& car = engine().Instantiate(*vehicles[static_cast<size_t>(vehicle)]);
  car.transform().SetPosition(spawnPoint);
  car.transform().SetRotation(engine::Quat::Identity());
  car.transform().SetEulerAngles(spawnRot);
  newVehicle = &car;
  shownSpeed_ = shownGear_ = shownRatio_ = shownPreset_ = shownScore_ = -1;  // a new car: redraw everything
  if (gameHandler) gameHandler->vehicle = &car;

  if (engine::GameObject* listener = engine().Instantiate(kListener, &car))
    listener->transform().SetPosition(car.transform().position());

  // This becomes null for a car without a controller, and Update then leaves the display alone.
  // The three settings are passed on here because a new controller knows nothing of the menu's
  // choices.
  controller = car.GetComponent<engine::VehicleController>();
  if (controller) {
    controller->SetAutomaticShifting(autoShift);
    controller->SetDrivingAssist(assist);
    controller->SetStuntMode(stuntMode);
  }
  // The interface's sound buttons mute the sources the car carries.
  if (auto* sound = gameObject().GetComponent<CarSound>()) {
    // These paths are tied to the names of the child objects in the car template: renaming a child
    // there means changing the path here.
    sound->tirescreech = car.FindChild("Sounds/tirescreech");
    sound->wheelsnd = car.FindChild("Sounds/wheelsnd");
    sound->crashsnd = car.FindChild("Sounds/crashsnd");
    sound->boostsnd = car.FindChild("Sounds/boostsnd");
    sound->glassbreaksnd = car.FindChild("Sounds/glassbreaksnd");
    sound->engine = car.FindChild("Sounds/engine");
  }
  // Outside stunt mode both texts are hidden here and stay so, as UpdateDisplay touches them only
  // in stunt mode.
  if (stuntText) stuntText->gameObject().SetActive(stuntMode);
  if (scoreText) scoreText->gameObject().SetActive(stuntMode);
  // The rigs follow the new car in the stored view, without storing anything.
  ApplyCamera(Prefs(*this).GetInt(keys::CamOption, 1));
}

int VehicleMenu::currentGearSlot() const {
  if (!controller) return -1;
  // A car without a stepped transmission also gives -1, so the result alone does not tell whether
  // a car has been spawned.
  return controller->steppedTransmission() ? controller->gear() : -1;
}

static std::string Format(const char* fmt, double v) {
  char buf[48];
  // The size limit cuts an overlong number to 47 characters and keeps the terminator.
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

void VehicleMenu::UpdateDisplay() {
  engine::VehicleController& c = *controller;
  // The toggle, where there is one, overrides the field. The mode is sent to the controller on
  // each refresh, so a change made directly on the controller lasts only until the next one.
  if (autoShiftToggle) autoShift = autoShiftToggle->isOn();
  c.SetAutomaticShifting(autoShift);

  // Stays in mph whatever speedUnit says, because the needle is derived from it; the text converts
  // the speed on its own.
  carSpeed = c.speed() * kMphPerMetrePerSecond;
  int shown = static_cast<int>(c.speed() * SpeedUnit::PerMetrePerSecond(speedUnit));
  if (speedText && shown != shownSpeed_) speedText->setText(std::to_string(shown));
  if (speedUnitText && speedUnitText->text() != speedUnit) speedUnitText->setText(speedUnit);
  shownSpeed_ = shown;
  // Dropping the fraction makes the needle move in whole mph: 20 m/s is 44.74 mph, so the angle is
  // 44 and the z rotation -44.
  needleRotation = static_cast<float>(static_cast<int>(carSpeed));  // the dial is marked in mph
  // The second test catches a needle that something else has turned. On the first pass
  // needleSetAngle_ is NaN, which is unequal to any number, so the needle is set at least once.
  if (needle && (needleRotation != needleSetAngle_ || needle->transform().localRotation() != needleSet_)) {
    engine::Vec3 e = needle->transform().localEulerAngles();
    needle->transform().SetLocalEulerAngles({e.x, e.y, -needleRotation});
    // Read back after the set, so the exact comparison above meets the rotation the transform
    // really reports and not one computed separately.
    needleSet_ = needle->transform().localRotation();
    needleSetAngle_ = needleRotation;
  }

  if (gearText) {
    if (auto* cvt = c.continuousTransmission()) {
      // Comparing whole hundredths avoids needless formatting: a ratio moving from 2.341 to 2.344
      // stays 234 and the text is kept.
      int ratio = static_cast<int>(std::lround(cvt->ratio() * 100));  // what "0.00" shows
      if (ratio != shownRatio_) gearText->setText("Ratio: " + Format("%.2f", cvt->ratio()));
      shownRatio_ = ratio;
    } else {
      // The slider holds a float, so it is rounded to the nearest position; -1 stands for no
      // selector.
      int selector = gearSelector ? static_cast<int>(std::lround(gearSelector->value())) : -1;
      // One number for what the text depends on, so it is rebuilt only on a change.
      int shownKey = (selector + 1) * 1000 + c.gear() * 2 + (autoShift ? 1 : 0);
      // Selector 0, slot 3 and automatic shifting give 1000 + 6 + 1 = 1007; manual shifting gives
      // 1006. Doubling the slot leaves the lowest bit for the mode, and slots below 500 cannot run
      // into the selector's thousands.
      if (shownKey != shownGear_) gearText->setText(GearLabel(selector, c.gear(), autoShift));
      shownGear_ = shownKey;
    }
  }

  if (rpmMeter) rpmMeter->setFillAmount(c.targetPitch());
  // A refill from 0 to 1 takes about 50 seconds at any frame rate: a 0.02 s frame adds 0.0004. It
  // stops once the amount reaches 1, whatever the maximum is.
  if (c.boostAmount() < 1) c.SetBoostAmount(c.boostAmount() + time().deltaTime / kBoostRefillDivisor);
  // The maximum is tested first to keep a car without boost from causing a division by zero.
  if (boostMeter && c.boostMaximum() > 0) boostMeter->setFillAmount(c.boostAmount() / c.boostMaximum());

  if (stuntMode) {
    const engine::StuntDetector& stunts = c.stunts();
    // The time stamp marks a new stunt text, so a repeat of the same words still restarts the
    // display time.
    if (stunts.textTime() != lastStuntChange_) {
      lastStuntChange_ = stunts.textTime();
      // A text first seen at 10 s stays up until 12 s.
      stuntEndTime = static_cast<float>(time().timeSinceLevelLoad + kStuntTextSeconds);
      if (stuntText) stuntText->setText(stunts.text());
    }
    // Runs on each refresh, since the text must also disappear when no new stunt comes.
    if (stuntText) stuntText->gameObject().SetActive(time().timeSinceLevelLoad < stuntEndTime);
    if (scoreText && stunts.score() != shownScore_) scoreText->setText("Score: " + FormatN0(stunts.score()));
    shownScore_ = stunts.score();
  }

  if (propertySetterText) {
    int preset = c.steeringPreset();
    // Presets other than 0 and 1 all read as crab steering.
    if (preset != shownPreset_)
      propertySetterText->setText(preset == 0 ? "Normal Steering" : preset == 1 ? "Skid Steering" : "Crab Steering");
    shownPreset_ = preset;
  }
}

// IsSwitch is a step, not a flag: 1 moves to the next view and 0 applies the stored one again.
// From view 3 a step of 1 gives 4, which wraps to 1. The saturating addition keeps a huge step
// from overflowing to a negative view.
void VehicleMenu::SwitchCamera(int IsSwitch) {
  auto& prefs = Prefs(*this);
  int option = engine::SaturatingAdd(prefs.GetInt(keys::CamOption, 1), IsSwitch);
  if (option >= 4) option = 1;
  ApplyCamera(option);
  prefs.SetInt(keys::CamOption, option);
}

// Views 1 and 3 share the orbit rig and differ in stayFlat and the label; view 2 uses the smooth
// rig. The rig not in use is disabled first, so the two never drive the camera together. Any other
// number changes nothing.
void VehicleMenu::ApplyCamera(int option) {
  engine::GameObject* target = newVehicle.get();
  if (option == 3 || option == 1) {
    if (cam2) cam2->setEnabled(false);
    if (cam) {
      cam->settings().stayFlat = option == 1;
      cam->setEnabled(true);
      cam->Init(target);
    }
    if (camLabel) camLabel->setText(option == 3 ? "SPORTS" : "CLASSIC");
  } else if (option == 2) {
    if (cam) cam->setEnabled(false);
    if (cam2) {
      cam2->setEnabled(true);
      cam2->Init(target);
    }
    if (camLabel) camLabel->setText("STUNTS");
  }
}

}  // namespace game

#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTable.h"

namespace game {

// newVehicle and controller are left out of the table, as SpawnVehicle fills them at run time.
const engine::FieldTable* VehicleMenu::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<VehicleMenu>()
                                              .Add("audioSource_", &VehicleMenu::audioSource_)
                                              .Add("audio_", &VehicleMenu::audio_)
                                              .Add("cam", &VehicleMenu::cam)
                                              .Add("cam2", &VehicleMenu::cam2)
                                              .Add("camLabel", &VehicleMenu::camLabel)
                                              .Add("vehicles", &VehicleMenu::vehicles)
                                              .Required()
                                              .Add("autoShift", &VehicleMenu::autoShift)
                                              .Add("assist", &VehicleMenu::assist)
                                              .Add("stuntMode", &VehicleMenu::stuntMode)
                                              .Add("autoShiftToggle", &VehicleMenu::autoShiftToggle)
                                              .Add("assistToggle", &VehicleMenu::assistToggle)
                                              .Add("stuntModeToggle", &VehicleMenu::stuntModeToggle)
                                              .Add("speedText", &VehicleMenu::speedText)
                                              .Add("gearText", &VehicleMenu::gearText)
                                              .Add("speedUnitText", &VehicleMenu::speedUnitText)
                                              .Add("speedUnit", &VehicleMenu::speedUnit)
                                              .Add("gearSelector", &VehicleMenu::gearSelector)
                                              .Add("rpmMeter", &VehicleMenu::rpmMeter)
                                              .Add("boostMeter", &VehicleMenu::boostMeter)
                                              .Add("needle", &VehicleMenu::needle)
                                              .Add("needleRotation", &VehicleMenu::needleRotation)
                                              .Add("propertySetterText", &VehicleMenu::propertySetterText)
                                              .Add("stuntText", &VehicleMenu::stuntText)
                                              .Add("scoreText", &VehicleMenu::scoreText)
                                              .Add("waitTime", &VehicleMenu::waitTime)
                                              .Add("gameHandler", &VehicleMenu::gameHandler)
                                              // A level's start marker sets these as it opens; a
                                              // scene without levels sets them itself.
                                              .Add("spawnPoint", &VehicleMenu::spawnPoint)
                                              .Add("spawnRot", &VehicleMenu::spawnRot)
                                              .Build();
  return &table;
}

}  // namespace game
