#include "game/props/HammerRotation.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

const engine::FieldTable* HammerRotation::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<HammerRotation>().Add("speed", &HammerRotation::speed).Build();
  return &table;
}

// Turns about the object's own axes, degrees = rate x dt (scaled time).
void HammerRotation::Update() {
  const float dt = time().deltaTime;
  transform().Rotate({speed * dt, 0, 0});
}

}  // namespace game
