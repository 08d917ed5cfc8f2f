#pragma once
// Runs the selected mission of a level: puts the car at the mission's start,
// counts its countdown down, checks its minimum speed every frame and leads
// the guidance arrow along its checkpoint chain, one checkpoint per trigger
// passed. The rules only write log lines; winning and losing the level stay
// with the level controller.

#include <string_view>
#include <vector>

#include "game/taxi/CanvasUi.h"
#include "game/taxi/Mission.h"
#include "platform/core/Behaviour.h"

namespace game {

class DirectionalArrowScript;
class GameManager;
class TriggerState;
class VehicleMenu;

class MissionManager : public engine::Behaviour {
 public:
  static constexpr float kDailySeconds = 1;  // InitValueDaily after creation
  static constexpr std::string_view kCanvasTag = "Canves";
  static constexpr std::string_view kManagerTag = "GameManager";

  // Scene-set.
  CanvasUi canvasUi;
  engine::Ref<TriggerState> triggerState;  // kept for the designer
  int missionNumber = 0;                   // index into missions and missionHolder
  std::vector<engine::Ref<engine::GameObject>> missionHolder;  // each mission's scenery and triggers
  std::vector<Mission> missions;
  float maxSpeed = 0;  // kept for the designer

  // Run state.
  bool isTriggerActive = false;   // set by the first checkpoint passed
  int currCheckPointNumber = -1;  // the checkpoint the arrow leads to; -1 before start-up
  engine::Ref<DirectionalArrowScript> directionalArrow;
  engine::Ref<VehicleMenu> vehicleMenu;
  engine::Ref<GameManager> gameManager;
  float currentTime = 0;         // s left on the countdown; falls below 0 unchecked
  bool disableConditon = false;  // the time-over line is still to be written

  std::string_view typeName() const override { return "MissionManager"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void NextCheckPoint();
  void InitValues();
  void InitObjStates();
  void InitValueDaily();
  void Timer();
  void CheckMinSpeed();
  void CheckCompleteTime();
  void CheckMaxSpeed();

  // The running mission, or null when missionNumber names none.
  const Mission* mission() const;

 private:
  float carSpeed() const;
  long shownSeconds_ = 0;  // what the countdown text shows, so it is formatted only on change
  bool textShown_ = false;
};

}  // namespace game
