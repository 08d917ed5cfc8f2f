#pragma once
// The tutorial's orbiting camera: while enabled it circles the player's car
// about the world's up axis at degreesPerSecond (scaled time, so it stands
// still while the game is paused), with camer_ looking at the car. Enabling
// it hands the view over from the follow camera (on this object or a
// parent), disabling it hands it back.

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
  engine::Ref<GameHandler> gameHandler;
  engine::Ref<engine::GameObject> camer_;  // the camera that looks at the car
  float degreesPerSecond = 70;
  engine::Ref<engine::OrbitFollowCamera> followCamera;  // found on this object or a parent when empty
  float cameraDistance = 6;  // metres from the car where the orbit begins, along -x
  float cameraHeight = 0;    // metres above the car (the tutorial lifts it so the roof is seen)
  engine::Vec3 v;

  std::string_view typeName() const override { return "RotateAround"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void RotateCamera() {}

 private:
  engine::GameObject* car() const;
  engine::OrbitFollowCamera* follow();
};

}  // namespace game
