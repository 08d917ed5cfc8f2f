/*
 * Switches one traffic car on and off from timed calls set up in Awake. TrafficState applies the
 * stored setting and ControlTraffic then hides a car that is too far away, both once a second and
 * both acting on the same object's active flag.
 */
#include "game/taxi/TrafficCarState.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace game {

const engine::OperationTable* TrafficCarState::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<TrafficCarState>()
                                              .Add("InitValue", &TrafficCarState::InitValue)
                                              .Add("TrafficState", &TrafficCarState::TrafficState)
                                              .Add("ControlTraffic", &TrafficCarState::ControlTraffic)
                                              .Build();
  return &t;
}

const engine::FieldTable* TrafficCarState::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<TrafficCarState>()
                                              .Add("trafficCar", &TrafficCarState::trafficCar)
                                              .Required()
                                              .Build();
  return &table;
}

// The names match the entries in operations(). The distance check starts a second before InitValue
// looks up the player's car, and does nothing until that car is found.
void TrafficCarState::Awake() {
  Invoke("InitValue", kInitSeconds);
  InvokeRepeating("TrafficState", kStateFirstSeconds, kPeriodSeconds);
  InvokeRepeating("ControlTraffic", kControlFirstSeconds, kPeriodSeconds);
}

void TrafficCarState::InitValue() {
  taxiCar = engine().FindWithTag(kCarTag);
  if (trafficCar) trafficCar->SetActive(false);
}

void TrafficCarState::TrafficState() {
  int setting = Prefs(*this).GetInt(keys::TrafficState, 1);
  // A missing setting reads as 1, which is on. Values other than 0 and 1 leave the car and
  // trafficState as they were.
  if (setting != 0 && setting != 1) return;
  trafficState = setting == 1;
  if (trafficCar) trafficCar->SetActive(trafficState);
}

void TrafficCarState::ControlTraffic() {
  engine::GameObject* car = taxiCar.get();
  engine::GameObject* governed = trafficCar.get();
  if (!car || !governed) return;
  // Skipped while the player's car is inactive. A distance of exactly 200 already hides the
  // traffic car.
  if (car->activeInHierarchy() &&
      engine::Distance(car->transform().position(), governed->transform().position()) >= kVisibleDistance)
    governed->SetActive(false);
}

}  // namespace game
