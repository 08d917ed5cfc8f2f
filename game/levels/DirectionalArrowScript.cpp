/*
 * Keeps the arrow over the car and turns it toward a target. FixedUpdate changes only the rotation
 * and LateUpdate only the position, so neither undoes the other's work. Target is read anew each
 * step and can be replaced at any time.
 */
#include "game/levels/DirectionalArrowScript.h"

#include <cmath>

#include "game/levels/GameHandler.h"
#include "platform/core/Engine.h"

namespace game {

void DirectionalArrowScript::Start() {
  if (mesh) mesh->SetActive(true);
  // With a handler present this replaces the Target set in the scene.
  if (gameManager) Target = gameManager->arrowTarget;
}

void DirectionalArrowScript::FixedUpdate() {
  if (!Target) return;
  engine::Transform& t = transform();
  engine::Vec3 to = Target->transform().position() - t.position();
  // A target at the arrow's own position gives no direction to look along, so the rotation stays
  // as it is.
  if (to.SqrLength() < 1e-8f) return;
  engine::Quat look = engine::Quat::LookRotation(to);
  // With damping 4 and a step of 0.02 s, each step closes 0.08 of the remaining turn, so the arrow
  // slows as it lines up.
  t.SetRotation(engine::Slerp(t.rotation(), look, engine().time().fixedDeltaTime * damping));
}

engine::Vec3 DirectionalArrowScript::RidePosition(engine::Vec3 car, engine::Vec3 forward, engine::Vec3 offset) {
  engine::Vec3 ahead{forward.x, 0, forward.z};
  // A car standing on its nose or tail has no heading: ride straight above.
  if (ahead.SqrLength() < 1e-6f) return car + engine::Vec3{0, offset.y, 0};
  // Pitch shortens the flattened heading; unit length keeps the offsets in metres.
  ahead = ahead.Normalized();
  // A quarter turn to the right: heading (0, 0, 1) gives (1, 0, 0).
  engine::Vec3 right{ahead.z, 0, -ahead.x};
  return car + right * offset.x + engine::Vec3{0, offset.y, 0} + ahead * offset.z;
}

void DirectionalArrowScript::LateUpdate() {
  // Fetched every frame, so a newly assigned vehicle is followed at once.
  engine::GameObject* car = gameManager ? gameManager->vehicle.get() : nullptr;
  if (!car) return;
  const engine::Transform& c = car->transform();
  transform().SetPosition(RidePosition(c.position(), c.forward(), rideOffset));
}

}  // namespace game

#include "game/levels/GameHandler.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* DirectionalArrowScript::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<DirectionalArrowScript>()
                                              .Add("gameManager", &DirectionalArrowScript::gameManager)
                                              .Required()
                                              .Add("mesh", &DirectionalArrowScript::mesh)
                                              .Required()
                                              .Add("damping", &DirectionalArrowScript::damping)
                                              .Add("Target", &DirectionalArrowScript::Target)
                                              .Build();
  return &table;
}

}  // namespace game
