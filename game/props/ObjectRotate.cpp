#include "game/props/ObjectRotate.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

const engine::FieldTable* ObjectRotate::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<ObjectRotate>().Add("rotation_", &ObjectRotate::rotation_).Build();
  return &table;
}

// Turns about the object's own axes, degrees = rate x dt (scaled time).
void ObjectRotate::Update() {
  const float dt = time().deltaTime;
  transform().Rotate(rotation_ * dt);
}

}  // namespace game
