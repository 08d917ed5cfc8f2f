#pragma once
// Drag to spin the showroom's turntable: a horizontal drag turns the object
// about its vertical axis, and after release the spin slows geometrically
// (each frame keeps 1 - _lerpRate of its speed). A new touch stops it.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace game {

class PointerInput;

class OrbitCameraShowRoom : public engine::Behaviour {
 public:
  // Scene-set: the fraction of the spin speed removed each frame, 0..1.
  float _lerpRate = 0.1f;
  // Run time.
  float _xRotation = 0;   // spin speed, degrees per frame
  float _yYRotation = 0;  // vertical accumulator, cleared every frame
  float xMovement = 0, yMovement = 0;  // the last pointer movement

  std::string_view typeName() const override { return "OrbitCameraShowRoom"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void Update() override;

  // One frame of the spin with the pointer's state; Update feeds it from the
  // application's pointer.
  void Step(bool held, bool wentDown, float dx, float dy);

 private:
  void ReadPointer(bool held, float dx, float dy);
  PointerInput* pointer_ = nullptr;  // a service; outlives the scene
};

}  // namespace game
