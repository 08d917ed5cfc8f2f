#pragma once
// The tutorial's orbit camera: while enabled it takes over from the follow
// camera, circles the player's car about the world up axis at
// `degreesPerSecond` (scaled time) and keeps `camer_` looking at the car.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class OrbitFollowCamera;
}

namespace game {

class GameHandler;

class RotateAround : public engine::Behaviour {
 public:
  // Scene-set.
  engine::Ref<GameHandler> gameHandler;      // provides the player's car
  engine::Ref<engine::GameObject> camer_;    // the camera that looks at the car
  float degreesPerSecond = 70;
  engine::Ref<engine::OrbitFollowCamera> followCamera;  // off while we orbit
  float cameraDistance = 6;  // m, along -x from the car where the orbit starts
  engine::Vec3 v;            // kept for old scenes, not read

  std::string_view typeName() const override { return "RotateAround"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  void RotateCamera() {}  // bound by old scenes; the orbit needs no call

 private:
  engine::GameObject* Car() const;
};

}  // namespace game
