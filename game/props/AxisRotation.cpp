/*
 * Turns an object in proportion to frame time, so at 90 degrees per second a 0.02 s frame adds 1.8
 * degrees.
 */
#include "game/props/AxisRotation.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

const engine::FieldTable* AxisRotation::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<AxisRotation>().Add("speed", &AxisRotation::speed).Build();
  return &table;
}

void AxisRotation::Update() { transform().Rotate(axis_ * (speed * time().deltaTime)); }

}  // namespace game
