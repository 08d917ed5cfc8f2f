#pragma once
// The guidance arrow: rides with the player's car and turns smoothly toward
// its target every physics step. The tutorial, the taxi rides and the
// missions retarget it.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class GameHandler;

class DirectionalArrowScript : public engine::Behaviour {
 public:
  // Scene-set.
  engine::Ref<GameHandler> gameManager;
  engine::Ref<engine::GameObject> mesh;  // the visible arrow
  float damping = 4;                     // turn rate, fraction of the gap per second
  // Where the arrow rides, in metres from the car: right, up, ahead of its
  // nose. The car's heading counts, its roll and pitch do not, so the arrow
  // stays upright over a car that tips.
  engine::Vec3 rideOffset{0, 2.5f, 1.5f};

  engine::Ref<engine::GameObject> Target;

  std::string_view typeName() const override { return "DirectionalArrowScript"; }
  const engine::FieldTable* fields() const override;
  void Start() override;
  void FixedUpdate() override;
  // After the frame's physics, so the arrow is drawn where the car is.
  void LateUpdate() override;

  // The arrow's place over a car standing at `car` facing `forward`.
  static engine::Vec3 RidePosition(engine::Vec3 car, engine::Vec3 forward, engine::Vec3 offset);
};

}  // namespace game
