#include "game/props/SphereBall.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace game {

const engine::FieldTable* SphereBall::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<SphereBall>().Add("destoryDistance", &SphereBall::destoryDistance).Build();
  return &table;
}

// At Start rather than Awake: the car is spawned by the scene's own Awakes.
void SphereBall::Start() { car = engine().FindWithTag(kCarTag); }

void SphereBall::Update() {
  // No car in the scene (or it is gone): nothing to fall behind.
  if (!car) return;
  if (car->transform().position().x < transform().position().x - destoryDistance) engine().Destroy(&gameObject());
}

}  // namespace game
