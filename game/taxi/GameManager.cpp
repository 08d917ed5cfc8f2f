/*
 * Holds the city's shared references and applies the traffic setting. Awake finds the two traffic
 * objects and schedules InitTraffic, while enabling looks up the vehicle display, which other
 * behaviours read from here. TrafficState switches the same two objects later, on request.
 */
#include "game/taxi/GameManager.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/levels/DirectionalArrowScript.h"
#include "game/levels/VehicleMenu.h"
#include "game/taxi/MissionManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

const engine::OperationTable* GameManager::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<GameManager>()
                                              .Add("InitValues", &GameManager::InitValues)
                                              .Add("InitTraffic", &GameManager::InitTraffic)
                                              .Add("TrafficState", &GameManager::TrafficState)
                                              .Build();
  return &t;
}

const engine::FieldTable* GameManager::fields() const {
  // Only scene-set members are listed; the display and the traffic objects are found at run time.
  static const engine::FieldTable table = engine::FieldsOf<GameManager>()
                                              .Add("texiModeValues", &GameManager::texiModeValues)
                                              .Add("directionalArrow", &GameManager::directionalArrow)
                                              .Add("missionManager", &GameManager::missionManager)
                                              .Build();
  return &table;
}

void GameManager::Awake() {
  // Kept from here on, so TrafficState can turn the objects back on without searching for them
  // again.
  trafficSpawner = engine().Find(kSpawnerName);
  trafficContainer = engine().Find(kContainerName);
  // The method is given by name, so renaming it means changing this string and the one in
  // operations().
  Invoke("InitTraffic", kInitTrafficSeconds);
}

void GameManager::InitValues() {
  engine::GameObject* canvas = engine().FindWithTag(kCanvasTag);
  // Without the canvas the reference is cleared, so an earlier display is not kept.
  vehicleMenu = canvas ? canvas->GetComponent<VehicleMenu>() : nullptr;
}

void GameManager::InitTraffic() {
  // Only a stored 0 switches traffic off. A missing key counts as 1, and then the objects stay as
  // the scene has them.
  if (Prefs(*this).GetInt(keys::TrafficState, 1) != 0) return;
  log().Info("InitTraffic");
  if (trafficSpawner) trafficSpawner->SetActive(false);
  if (trafficContainer) trafficContainer->SetActive(false);
}

// Acts on the objects only; the saved setting is not written here.
void GameManager::TrafficState(bool state) {
  log().Info(std::string("TrafficState ") + (state ? "True" : "False"));
  if (trafficSpawner) trafficSpawner->SetActive(state);
  if (trafficContainer) trafficContainer->SetActive(state);
}

}  // namespace game
