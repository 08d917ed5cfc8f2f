#include "game/props/FanRotation.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

const engine::FieldTable* FanRotation::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<FanRotation>().Add("speed", &FanRotation::speed).Build();
  return &table;
}

// Turns about the object's own axes, degrees = rate x dt (scaled time).
void FanRotation::Update() {
  const float dt = time().deltaTime;
  transform().Rotate({0, 0, -speed * dt});
}

}  // namespace game
