#include "game/props/Spinner.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

const engine::FieldTable* Spinner::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<Spinner>().Add("speed", &Spinner::speed).Add("rotation_", &Spinner::rotation_).Build();
  return &table;
}

// Turns about the object's own axes, degrees = rate x dt (scaled time).
void Spinner::Update() {
  const float dt = time().deltaTime;
  transform().Rotate(rotation_ * (dt * speed));
}

}  // namespace game
