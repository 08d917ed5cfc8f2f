/*
 * Writes the scene world's gravity anew each frame, so a change of `check` shows on the next
 * Update and a value set elsewhere does not last.
 */
#include "game/props/Gravitytest.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace game {

const engine::FieldTable* Gravitytest::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<Gravitytest>().Add("check", &Gravitytest::check).Build();
  return &table;
}

void Gravitytest::Start() { instance = engine().FindWithTag(kCarTag); }

void Gravitytest::Update() {
  // Only this scene's world: the engine-wide setting would outlive the scene.
  engine::Physics* physics = engine::Physics::Of(engine());
  // Without a physics system, or a world for this scene, the frame is skipped.
  if (engine::PhysicsWorld* world = physics ? physics->WorldOf(gameObject().scene()) : nullptr)
    world->setGravity({0, check ? kGravity : -kGravity, 0});
}

}  // namespace game
