/*
 * Passes trigger contacts on to BaySensor with the handler and this object's own name, which tells
 * BaySensor which sensor was touched.
 */
#include "game/levels/DestinationCollisionDetection.h"

#include "game/levels/GameHandler.h"
#include "game/levels/ParkingPosition.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"

namespace game {

void DestinationCollisionDetection::OnTriggerEnter(const engine::Contact& other) {
  // A contact without an object is still logged and passed on, with an empty name.
  std::string name = other.gameObject ? other.gameObject->name() : std::string();
  log().Info(name);
  if (gameHandler) BaySensor::Enter(*gameHandler, gameObject().name(), name);
}

// Unlike on entry, BaySensor is not told what left.
void DestinationCollisionDetection::OnTriggerExit(const engine::Contact&) {
  if (gameHandler) BaySensor::Exit(*gameHandler, gameObject().name());
}

const engine::FieldTable* DestinationCollisionDetection::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<DestinationCollisionDetection>()
                                              .Add("gameHandler", &DestinationCollisionDetection::gameHandler)
                                              .Build();
  return &table;
}

}  // namespace game
