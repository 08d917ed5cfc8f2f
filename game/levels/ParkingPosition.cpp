/*
 * Turns trigger contacts at the bay into two flags on the GameHandler. The callbacks pass object
 * names to BaySensor, which keeps no state of its own and decides which flag changes.
 */
#include "game/levels/ParkingPosition.h"

#include "game/levels/GameHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"

namespace game {

// Front pairs only with front and rear with rear: a car whose RearCarCollider reaches
// FrontCollider sets neither flag.
void BaySensor::Enter(GameHandler& gh, std::string_view sensor, std::string_view other) {
  if (other == kCarFront && sensor == kFront) gh.isFrontTriggered = true;
  else if (other == kCarRear && sensor == kRear) gh.isRearTriggered = true;
}

void BaySensor::Exit(GameHandler& gh, std::string_view sensor) {
  if (sensor == kFront && gh.isFrontTriggered) gh.isFrontTriggered = false;
  else if (sensor == kRear && gh.isRearTriggered) gh.isRearTriggered = false;
}

void ParkingPosition::Awake() {
  // A handler set in the scene wins over the lookup. The result can still be null, so both
  // callbacks check it.
  if (!gameHandler) gameHandler = GameHandler::Find(engine());
}

void ParkingPosition::OnTriggerEnter(const engine::Contact& other) {
  if (gameHandler && other.gameObject) BaySensor::Enter(*gameHandler, gameObject().name(), other.gameObject->name());
}

void ParkingPosition::OnTriggerExit(const engine::Contact&) {
  if (gameHandler) BaySensor::Exit(*gameHandler, gameObject().name());
}

const engine::FieldTable* ParkingPosition::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<ParkingPosition>()
                                              .Add("gameHandler", &ParkingPosition::gameHandler)
                                              .Build();
  return &table;
}

}  // namespace game
