/*
 * Drives a pole through its stages: held by the scene's constraints, floating after Release, then
 * falling and timed for removal after a knock. Awake must find the rigid body first, since Release
 * and the gravity switch do nothing without one.
 */
#include "game/props/DestoryPoles.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace game {

const engine::OperationTable* DestoryPoles::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<DestoryPoles>().Add("Release", &DestoryPoles::Release).Build();
  return &t;
}

const engine::FieldTable* DestoryPoles::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<DestoryPoles>().Add("trigger", &DestoryPoles::trigger).Build();
  return &table;
}

void DestoryPoles::Awake() {
  rb = gameObject().GetComponent<engine::Rigidbody>();
  if (rb) rb->setMass(kMass);
  else log().Error("DestoryPoles on \"" + gameObject().name() + "\" has no rigid body: it never falls");
  trigger = false;
  // The call is by name, so the string has to match the entry in operations().
  Invoke("Release", kReleaseSeconds);
}

void DestoryPoles::Release() {
  if (!rb) return;
  rb->setConstraints(engine::RigidbodyConstraints::None);
  rb->setUseGravity(false);
}

engine::Coroutine DestoryPoles::Nudge() {
  co_await engine::FixedStep();
  engine::Transform& t = transform();
  // Moves along the pole's own up axis at one unit per second for a single step: 0.02 units when
  // deltaTime is 0.02.
  t.Translate(t.up() * time().deltaTime, true);
}

void DestoryPoles::OnCollisionEnter(const engine::Collision& other) {
  StartCoroutine(Nudge());
  if (other.root && other.root->name() == kGroundRoot) return;
  if (rb) rb->setUseGravity(true);
  // Later knocks must not schedule a second removal.
  if (!trigger) {
    trigger = true;
    engine().Destroy(&gameObject(), kRemoveSeconds);
  }
}

}  // namespace game
