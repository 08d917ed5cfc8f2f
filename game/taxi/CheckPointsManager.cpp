/*
 * Names the two scene references so that a scene file can fill them; the component does nothing
 * else.
 */
#include "game/taxi/CheckPointsManager.h"

#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* CheckPointsManager::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<CheckPointsManager>()
                                              .Add("taxiMode", &CheckPointsManager::taxiMode)
                                              .Add("currectPassenger", &CheckPointsManager::currectPassenger)
                                              .Build();
  return &table;
}

}  // namespace game
