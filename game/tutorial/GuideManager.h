#pragma once
// The guided first drive of the tutorial scene: a fixed series of screens,
// each with a statement and a spoken clip in the chosen language. The car is
// shown by the orbiting camera, the gear box is presented, the guidance
// arrow points at the parking spot, the car drives there by itself at a
// crawl, parks, starts again and is put in park. Passing the last screen
// stores the tutorial as complete and loads the main menu.
//
// Steps run -1, 0 .. 8, 100, 9, 10, 1122; NextScreen_ handles the current
// one (see GuideManager.cpp). With the tutorial already complete the object
// switches itself off at creation and the scene plays as an ordinary level.

#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/GuideScreenData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"

namespace engine {
class AudioClip;
class AudioSource;
class OrbitFollowCamera;
class VehicleController;
}  // namespace engine

namespace game {

class GameHandler;

class GuideManager : public engine::Behaviour {
 public:
  static constexpr float kAutoDriveThrottle = 0.1f;
  static constexpr float kArrivalDistance = 3;      // metres from the parking spot
  static constexpr float kGearSwitchDelay = 3;      // seconds after step 9 is shown
  static constexpr float kAfterGearSwitchDelay = 1; // seconds from the switch to the next step
  static constexpr float kParkPosition = 1;         // the gear selector's "park"
  static constexpr int kFinalStep = 1122;

  // Scene-set.
  std::vector<engine::Ref<engine::GameObject>> guideScreen;  // indexed by step, 0..10
  engine::Ref<GameHandler> gameHandler;
  engine::Ref<engine::GameObject> orbitCamera;  // carries the orbit; it or a parent the follow camera
  engine::Ref<engine::GameObject> layer_;
  engine::Ref<engine::GameObject> vehicleStart;
  engine::Ref<engine::GameObject> parkingcamera;
  engine::Ref<engine::GameObject> gearBox;
  engine::Ref<engine::GameObject> parkingPosition;
  engine::Ref<engine::GameObject> dragScreen;
  engine::Ref<engine::GameObject> tempGearBox;
  engine::Ref<engine::GameObject> languagePanel;  // the language buttons; hidden once one is chosen
  // Run state.
  bool calculateParkingDistance = false;
  bool autoDriveRunning = false;
  int langunageIndex = 0;
  engine::Ref<engine::AudioSource> audioSource;
  std::shared_ptr<const engine::AudioClip> engineStart, buttonClick;
  int guideStates = -1;
  int incrementVale = 0;
  GuideScreenData guideData;

  std::string_view typeName() const override { return "GuideManager"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  // In Start, after every Awake of the scene: the driving interface shows its
  // start control as it wakes, and the tutorial hides it again.
  void Start() override;
  void Update() override;

  void NextScreen_();
  void SelectLanguage(int index);
  void VehicleMovementButton(std::string direction);
  void SwitchGear();

 private:
  void InitValues();
  engine::Coroutine Delay();
  engine::Coroutine VehicleMovement(std::string direction, float speed);
  void ActivateScreen();
  void TextToSpeech();
  void EngageHandbrake();
  void SetOrbit(bool on);
  void SetFollowCamera(bool on);
  engine::GameObject* car() const;
  engine::VehicleController* controller() const;
};

}  // namespace game
