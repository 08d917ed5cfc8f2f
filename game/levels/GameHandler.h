#pragma once
// The level controller of the driving scene: the per-run state the driving
// behaviours share (crash count, stars, sensors, the player's vehicle) and the
// choice of mode. Found by its object's tag "GameHandler".

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace game {

class LevelHandler;
class VehicleMenu;
class DirectionalArrowScript;

class GameHandler : public engine::Behaviour {
 public:
  enum class PropType { None = 0, Cone, Bump, GroundBlocker, Wood, Container, Barrier, Concrete_Barrier, Bus };
  struct Props {
    const engine::Template* prop = nullptr;
    PropType propType = PropType::None;
  };

  static constexpr std::string_view kTag = "GameHandler";
  static constexpr std::string_view kParkingLevels = "ParkingLevels";
  static constexpr std::string_view kFreeMode = "FreeMode";
  static constexpr int kMaxCrashes = 3;

  // Scene-set.
  engine::Ref<engine::GameObject> levelFailPopUp;
  engine::Ref<engine::GameObject> levelComplete;
  engine::Ref<LevelHandler> levelHandler;
  engine::Ref<VehicleMenu> vehicleMenu;
  engine::Ref<engine::GameObject> vehicle;  // set by the spawner
  engine::Ref<engine::GameObject> directionArrow;
  engine::Ref<DirectionalArrowScript> directionalArrow;
  engine::Ref<engine::GameObject> guideManager;  // active only in the tutorial
  engine::Ref<engine::GameObject> ParkButton;
  engine::Ref<engine::GameObject> geaBox;
  std::vector<Props> props;  // indexed by propType - 1
  std::vector<const engine::Template*> idealVehicle;
  std::vector<engine::Ref<engine::GameObject>> crashDetect;  // one indicator per allowed crash
  const engine::Template* parkingPlace = nullptr;

  // Run state.
  std::string gameMode;
  engine::Ref<engine::GameObject> arrowTarget;  // the bay, once created
  bool isFrontTriggered = false;
  bool isRearTriggered = false;
  int collectedStars = 0;
  int statesOfCurrLevel = 0;
  bool runOver = false;  // latched by RunOver()

  // Crashes counted in this run, 0..3; -1 in free mode. Shared by the whole
  // process, so every run resets it.
  static int crashCount;

  std::string_view typeName() const override { return "GameHandler"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override { InitValues(); }
  void Start() override { GameMode(); }

  void InitValues();
  void GameMode();

  // A run ends when either popup is shown: from then on no input reaches
  // the car and nothing is refereed or rated. It stays over for the rest of
  // the scene, also when the failure popup hides itself behind a completion.
  bool RunOver();
  // Shows the level-complete popup unless the run is already over; true
  // when it did.
  bool CompleteLevel();

  // The handler of the active scene, or null.
  static GameHandler* Find(engine::Engine& e);
};

}  // namespace game
