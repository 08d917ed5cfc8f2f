/*
 * Copies the field into the engine's time scale on every update, so a changed value applies at the
 * next one.
 */
#include "game/props/testTime.h"

#include "platform/core/FieldTable.h"
#include "platform/core/Time.h"

namespace game {

const engine::FieldTable* testTime::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<testTime>().Add("time", &testTime::time).Build();
  return &table;
}

// Qualified because the field hides the inherited time().
void testTime::Update() { Behaviour::time().timeScale = time; }

}  // namespace game
