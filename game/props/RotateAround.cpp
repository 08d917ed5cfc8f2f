/*
 * Circles the car with this object and turns the camera towards it. OnEnable switches the follow
 * camera off and sets the starting point, Update advances the orbit from wherever the object now
 * is, and OnDisable switches the follow camera back on. Without a car the orbit stands still, but
 * the handover still takes place.
 */
#include "game/props/RotateAround.h"

#include "game/levels/GameHandler.h"
#include "platform/camera/OrbitFollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::OperationTable* RotateAround::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<RotateAround>().Add("RotateCamera", &RotateAround::RotateCamera).Build();
  return &t;
}

engine::GameObject* RotateAround::car() const { return gameHandler ? gameHandler->vehicle.get() : nullptr; }

engine::OrbitFollowCamera* RotateAround::follow() {
  // Looked up on first need and then kept; a camera set in the scene takes precedence.
  if (!followCamera) followCamera = gameObject().GetComponentInParent<engine::OrbitFollowCamera>();
  return followCamera.get();
}

void RotateAround::OnEnable() {
  // Comes before the car check, so that OnDisable has the same switch to undo whether or not there
  // is a car.
  if (auto* f = follow()) f->setEnabled(false);
  engine::GameObject* c = car();
  if (!c) return;
  // With the car at (10, 0, 5), distance 6 and height 2, the orbit begins at (4, 2, 5).
  transform().SetPosition(c->transform().position() + engine::Vec3{-cameraDistance, cameraHeight, 0});
}

void RotateAround::OnDisable() {
  if (auto* f = follow()) f->setEnabled(true);
}

void RotateAround::Update() {
  engine::GameObject* c = car();
  if (!c) return;
  engine::Vec3 pivot = c->transform().position();
  engine::Quat turn = engine::Quat::AngleAxis(degreesPerSecond * time().deltaTime, engine::Vec3::Up());
  // Turns the offset from the car, not the position itself. At 70 degrees per second a 0.02 s
  // frame turns it 1.4 degrees; height and radius stay the same while the car stands still.
  transform().SetPosition(pivot + turn * (transform().position() - pivot));
  engine::GameObject* eye = camer_ ? camer_.get() : &gameObject();
  engine::Vec3 look = pivot - eye->transform().position();
  // A direction of almost no length has no defined rotation, so the camera keeps its last one.
  if (look.Length() > 1e-3f) eye->transform().SetRotation(engine::Quat::LookRotation(look));
}

const engine::FieldTable* RotateAround::fields() const {
  using R = RotateAround;
  static const engine::FieldTable table = engine::FieldsOf<R>()
                                              .Add("gameHandler", &R::gameHandler)
                                              .Add("camer_", &R::camer_)
                                              .Add("degreesPerSecond", &R::degreesPerSecond)
                                              .Add("followCamera", &R::followCamera)
                                              .Add("cameraDistance", &R::cameraDistance)
                                              .Add("cameraHeight", &R::cameraHeight)
                                              // Whether it orbits now: the tutorial switches it.
                                              .Property<bool>(
                                                  "enabled", [](const R& r) { return r.enabled(); },
                                                  [](R& r, bool on) { r.setEnabled(on); })
                                              .Build();
  return &table;
}

}  // namespace game
