/*
 * Runs the guided drive as a state machine whose state is guideStates. NextScreen_ performs the
 * current step and sets the next one; it is called by SelectLanguage, by Update when the car
 * reaches the parking spot, and by SwitchGear after a delay, and it is also an operation that can
 * be called by name. ActivateScreen uses the same number as index for the screen, its text and its
 * clip, so whether guideStates changes before or after that call decides which screen appears.
 * VehicleMovement drives the car in a coroutine that autoDriveRunning keeps alive.
 */
#include "game/tutorial/GuideManager.h"

#include <algorithm>

#include "game/flow/Keys.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/Prefs.h"
#include "game/flow/SceneIndex.h"
#include "game/levels/DirectionalArrowScript.h"
#include "game/levels/GameHandler.h"
#include "game/levels/GearBox.h"
#include "game/levels/VehicleStart.h"
#include "game/props/RotateAround.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/OrbitFollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/KeyboardVehicleInput.h"
#include "platform/vehicle/MobileVehicleInput.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

const engine::OperationTable* GuideManager::operations() const {
  // "NextScreen_" and "SwitchGear" are also passed to Invoke below, so those strings must be kept
  // in step with these.
  static const engine::OperationTable t = engine::OperationsOf<GuideManager>()
                                              .Add("NextScreen_", &GuideManager::NextScreen_)
                                              .Add("SelectLanguage", &GuideManager::SelectLanguage)
                                              .Add("VehicleMovementButton", &GuideManager::VehicleMovementButton)
                                              .Add("SwitchGear", &GuideManager::SwitchGear)
                                              .Build();
  return &t;
}

void GuideManager::Start() {
  // Overrides a value set by the scene file, so the tutorial starts at the first step.
  guideStates = -1;
  if (Prefs(*this).GetInt(keys::IsGuideComplete, 0) != 0) {
    Show(vehicleStart, true);
    gameObject().SetActive(false);
    return;
  }
  InitValues();
}

void GuideManager::InitValues() {
  // The car may not exist yet, so the orbit is left to a coroutine that waits for it.
  StartCoroutine(Delay());
  autoDriveRunning = false;
  Show(vehicleStart, false);
  if (gameHandler) Show(gameHandler->directionArrow, false);
  Show(parkingPosition, true);
}

// The car is spawned on the scene's first frame; the orbit starts once it is there.
engine::Coroutine GuideManager::Delay() {
  while (!car()) co_await engine::EndOfFrame();
  SetOrbit(true);
}

// Null until the car is spawned, so callers have to check the result.
engine::GameObject* GuideManager::car() const { return gameHandler ? gameHandler->vehicle.get() : nullptr; }

engine::VehicleController* GuideManager::controller() const {
  engine::GameObject* c = car();
  return c ? c->GetComponent<engine::VehicleController>() : nullptr;
}

void GuideManager::SetOrbit(bool on) {
  if (!orbitCamera) return;
  if (auto* orbit = orbitCamera->GetComponent<RotateAround>()) orbit->setEnabled(on);
}

void GuideManager::SetFollowCamera(bool on) {
  if (!orbitCamera) return;
  if (auto* follow = orbitCamera->GetComponentInParent<engine::OrbitFollowCamera>()) follow->setEnabled(on);
}

void GuideManager::Update() {
  // Step 6 sets the flag and step 7 clears it, so arrival advances the tutorial once and not on
  // every frame spent near the spot.
  if (!calculateParkingDistance || !parkingPosition) return;
  engine::GameObject* c = car();
  if (!c) return;
  float distance = (c->transform().position() - parkingPosition->transform().position()).Length();
  if (distance <= kArrivalDistance) NextScreen_();
}

// Step table: each call handles the step the tutorial is in now.
void GuideManager::NextScreen_() {
  switch (guideStates) {
    case -1:
      // The number moves on before ActivateScreen in steps -1 to 5, so the call shows the screen
      // of the step being entered.
      guideStates = 0;
      ActivateScreen();
      break;
    case 0:
      if (audioSource && engineStart) audioSource->PlayOneShot(engineStart);
      guideStates = 1;
      ActivateScreen();
      SetFollowCamera(false);
      break;
    case 1:
      Show(tempGearBox, true);
      guideStates = 2;
      ActivateScreen();
      break;
    case 2:
      Show(tempGearBox, false);
      guideStates = 3;
      ActivateScreen();
      break;
    case 3:
      guideStates = 4;
      ActivateScreen();
      if (gameHandler) {
        Show(gameHandler->directionArrow, true);
        // The arrow gets the same object whose distance Update measures.
        if (gameHandler->directionalArrow) gameHandler->directionalArrow->Target = parkingPosition;
      }
      break;
    case 4:
      guideStates = 5;
      ActivateScreen();
      break;
    case 5:
      guideStates = 6;
      ActivateScreen();
      // The orbit is switched off before the follow camera comes on, so the two don't both move
      // the camera.
      SetOrbit(false);
      SetFollowCamera(true);
      Show(dragScreen, true);
      break;
    case 6:
      // ActivateScreen isn't called in this step, so screen 6 is hidden by hand and the car drives
      // with no new screen.
      if (guideScreen.size() > 6) Show(guideScreen[6], false);
      // From here Update watches the distance and calls NextScreen_ for step 7 on arrival.
      calculateParkingDistance = true;
      Show(dragScreen, false);
      StartCoroutine(VehicleMovement("forward", kAutoDriveThrottle));
      guideStates = 7;
      break;
    case 7:
      ActivateScreen();  // screen 7 while the step moves on to 8
      if (gameHandler) Show(gameHandler->directionArrow, false);
      calculateParkingDistance = false;
      Show(parkingcamera, true);
      // Ends the driving loop at its next check. The throttle stays as last set, so the handbrake
      // below is what holds the car.
      autoDriveRunning = false;
      EngageHandbrake();
      guideStates = 8;
      break;
    case 8:
      ActivateScreen();
      // 100 is not a screen index; it marks the wait between screen 8 and the second drive, which
      // then leads to step 9.
      guideStates = 100;
      break;
    case 100:
      if (guideScreen.size() > 7) Show(guideScreen[7], false);
      if (vehicleStart)
        if (auto* start = vehicleStart->GetComponentInParent<VehicleStart>()) start->StartVehicle();
      StartCoroutine(VehicleMovement("forward", kAutoDriveThrottle));
      guideStates = 9;
      break;
    case 9:
      EngageHandbrake();
      // SwitchGear runs after 3 s and calls NextScreen_ 1 s later, so step 10 follows about 4 s
      // after this one.
      Invoke("SwitchGear", kGearSwitchDelay);
      ActivateScreen();
      guideStates = 10;
      break;
    case 10:
      ActivateScreen();
      guideStates = kFinalStep;
      break;
    case kFinalStep:
      // Stored before the menu loads; Start reads this key and skips the tutorial next time.
      Prefs(*this).SetInt(keys::IsGuideComplete, 1);
      LoadingScreen::Show(engine(), scene::MainMenu);
      break;
    default:
      break;
  }
}

void GuideManager::SelectLanguage(int index) {
  // Set before NextScreen_, because the first screen is already spoken in this language.
  langunageIndex = index;
  Show(languagePanel, false);
  NextScreen_();
}

void GuideManager::VehicleMovementButton(std::string direction) {
  // Other directions are ignored here, since VehicleMovement would treat anything but "forward" as
  // braking.
  if (direction == "forward" || direction == "backward") StartCoroutine(VehicleMovement(direction, kAutoDriveThrottle));
}

void GuideManager::SwitchGear() {
  if (gearBox) {
    if (auto* slider = gearBox->GetComponentInChildren<engine::Slider>(true)) slider->SetValue(kParkPosition);
    if (auto* box = gearBox->GetComponentInParent<GearBox>()) box->SwitchGear();
  }
  // Scheduled even without a gear box, so the tutorial doesn't stall at this step.
  Invoke("NextScreen_", kAfterGearSwitchDelay);
}

// Hides the previous step's screen (the first one for step 0) and shows this
// step's, then speaks it.
void GuideManager::ActivateScreen() {
  if (guideScreen.empty()) return;
  int last = static_cast<int>(guideScreen.size()) - 1;
  // Hiding comes before showing because both can be the same screen: step 0 clamps -1 to 0, hides
  // screen 0 and shows it again. With 11 screens, step 10 hides 9 and shows 10.
  Show(guideScreen[static_cast<size_t>(std::clamp(guideStates - 1, 0, last))], false);
  if (guideStates >= 0 && guideStates <= last) Show(guideScreen[static_cast<size_t>(guideStates)], true);
  TextToSpeech();
}

void GuideManager::TextToSpeech() {
  // An index outside the loaded languages leaves label and sound untouched, while the screens
  // still change.
  if (langunageIndex < 0 || static_cast<size_t>(langunageIndex) >= guideData.languageData.size() || guideStates < 0)
    return;
  const Language& lang = guideData.languageData[static_cast<size_t>(langunageIndex)];
  auto step = static_cast<size_t>(guideStates);
  // Text and clip are checked separately, so a step lacking one still gets the other.
  if (step < guideData.statementsText.size() && step < lang.translation.size())
    if (engine::Text* label = guideData.statementsText[step].get()) label->setText(lang.translation[step]);
  if (!audioSource || step >= lang.audioSpeech.size() || !lang.audioSpeech[step]) return;
  audioSource->SetClip(lang.audioSpeech[step]);
  audioSource->Play();
}

void GuideManager::EngageHandbrake() {
  if (engine::VehicleController* c = controller()) {
    // Starts from the current input, so only the handbrake changes.
    engine::VehicleInput in = c->input();
    in.handbrake = 1;
    c->SetInput(in);
  }
}

// Drives the car by itself, once per frame, until autoDriveRunning is
// cleared; the inputs are left as they were when it ends.
engine::Coroutine GuideManager::VehicleMovement(std::string direction, float speed) {
  // The direction is taken by value because the coroutine can outlive the caller's string.
  engine::GameObject* c = car();
  if (!c) co_return;
  // The player's readers go off so they don't overwrite the inputs set below; this class doesn't
  // turn them on again.
  if (auto* keys = c->GetComponent<engine::KeyboardVehicleInput>()) keys->setEnabled(false);
  if (auto* touch = c->GetComponent<engine::MobileVehicleInput>()) touch->setEnabled(false);
  engine::Ref<engine::VehicleController> drive = c->GetComponent<engine::VehicleController>();
  if (drive) {
    engine::VehicleInput in = drive->input();
    // Frees the handbrake that step 7 engaged, without which the second drive would be held back.
    in.handbrake = 0;
    drive->SetInput(in);
  }
  autoDriveRunning = true;
  while (autoDriveRunning && drive) {
    // Read anew each frame, so a handbrake set meanwhile by EngageHandbrake is kept and only one
    // pedal is replaced.
    engine::VehicleInput in = drive->input();
    if (direction == "forward") in.throttle = speed;
    else in.brake = speed;
    drive->SetInput(in);
    co_await engine::EndOfFrame();
  }
}

}  // namespace game

// The fields a scene file sets, apart from the behaviour's logic above.
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* GuideManager::fields() const {
  using G = GuideManager;
  // The strings are the keys used in scene files, odd spellings included, so renaming one breaks
  // the scenes that set it.
  static const engine::FieldTable table = engine::FieldsOf<G>()
                                              .Add("guideScreen", &G::guideScreen)
                                              .Required()
                                              .Add("gameHandler", &G::gameHandler)
                                              .Required()
                                              .Add("orbitCamera", &G::orbitCamera)
                                              .Required()
                                              .Add("layer_", &G::layer_)
                                              .Add("vehicleStart", &G::vehicleStart)
                                              .Add("parkingcamera", &G::parkingcamera)
                                              .Add("gearBox", &G::gearBox)
                                              .Add("parkingPosition", &G::parkingPosition)
                                              .Required()
                                              .Add("dragScreen", &G::dragScreen)
                                              .Add("tempGearBox", &G::tempGearBox)
                                              .Add("languagePanel", &G::languagePanel)
                                              .Add("calculateParkingDistance", &G::calculateParkingDistance)
                                              .Add("autoDriveRunning", &G::autoDriveRunning)
                                              .Add("langunageIndex", &G::langunageIndex)
                                              .Add("audioSource", &G::audioSource)
                                              .Add("engineStart", &G::engineStart)
                                              .Add("buttonClick", &G::buttonClick)
                                              .Add("guideStates", &G::guideStates)
                                              .Add("incrementVale", &G::incrementVale)
                                              .Build();
  return &table;
}

}  // namespace game
