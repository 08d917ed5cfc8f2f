#include "game/props/RotateAround.h"

#include "game/levels/GameHandler.h"
#include "platform/camera/OrbitFollowCamera.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

const engine::OperationTable* RotateAround::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<RotateAround>().Add("RotateCamera", &RotateAround::RotateCamera).Build();
  return &t;
}

const engine::FieldTable* RotateAround::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<RotateAround>()
                                              .Add("gameHandler", &RotateAround::gameHandler)
                                              .Required()
                                              .Add("camer_", &RotateAround::camer_)
                                              .Add("degreesPerSecond", &RotateAround::degreesPerSecond)
                                              .Add("followCamera", &RotateAround::followCamera)
                                              .Add("cameraDistance", &RotateAround::cameraDistance)
                                              .Add("v", &RotateAround::v)
                                              .Build();
  return &table;
}

engine::GameObject* RotateAround::Car() const { return gameHandler ? gameHandler->vehicle.get() : nullptr; }

void RotateAround::OnEnable() {
  if (followCamera) followCamera->setEnabled(false);
  // Before the car is spawned there is nowhere to start from; the orbit
  // then circles wherever the object stands.
  if (engine::GameObject* car = Car()) {
    engine::Vec3 p = car->transform().localPosition();
    p.x -= cameraDistance;
    transform().SetLocalPosition(p);
  }
}

void RotateAround::Update() {
  engine::GameObject* car = Car();
  if (!car) return;
  const engine::Vec3 centre = car->transform().position();
  const engine::Quat turn = engine::Quat::AngleAxis(degreesPerSecond * time().deltaTime, engine::Vec3::Up());
  engine::Transform& t = transform();
  t.SetPositionAndRotation(centre + turn * (t.position() - centre), turn * t.rotation());
  if (camer_) camer_->transform().LookAt(centre);
}

void RotateAround::OnDisable() {
  if (followCamera) followCamera->setEnabled(true);
}

}  // namespace game
