/*
 * Pushes the rigid body found in Awake on each physics step, and does nothing without one.
 */
#include "game/props/Ballz.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace game {

const engine::FieldTable* Ballz::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<Ballz>().Add("thrust", &Ballz::thrust).Build();
  return &table;
}

void Ballz::Awake() {
  rb = gameObject().GetComponent<engine::Rigidbody>();
  if (!rb) log().Error("Ballz on \"" + gameObject().name() + "\" has no rigid body: no thrust");
}

void Ballz::FixedUpdate() {
  // The up axis is read anew each step, so the push tilts with the ball.
  if (rb) rb->AddForce(transform().up() * thrust, engine::ForceMode::Force);
}

}  // namespace game
