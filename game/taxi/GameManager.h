#pragma once
// The hub of the city (scene object tagged "GameManager"): hands the taxi
// and mission behaviours the guidance arrow, the mission manager and the
// vehicle display, and switches the traffic (the spawner and the container of
// the traffic package) on and off as the player's setting says.

#include "game/taxi/TexiModeValues.h"
#include "platform/core/Behaviour.h"

namespace game {

class DirectionalArrowScript;
class MissionManager;
class VehicleMenu;

class GameManager : public engine::Behaviour {
 public:
  static constexpr float kInitTrafficSeconds = 0.2f;
  static constexpr std::string_view kSpawnerName = "TrafficSpawner";
  static constexpr std::string_view kContainerName = "TrafficCarsContainer";
  static constexpr std::string_view kCanvasTag = "Canves";

  // Scene-set.
  TexiModeValues texiModeValues;
  engine::Ref<DirectionalArrowScript> directionalArrow;
  engine::Ref<MissionManager> missionManager;  // read by the mission checkpoints

  // Found at run time.
  engine::Ref<VehicleMenu> vehicleMenu;
  engine::Ref<engine::GameObject> trafficContainer;
  engine::Ref<engine::GameObject> trafficSpawner;

  std::string_view typeName() const override { return "GameManager"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnEnable() override { InitValues(); }

  void InitValues();
  void InitTraffic();
  void TrafficState(bool state);
};

}  // namespace game
