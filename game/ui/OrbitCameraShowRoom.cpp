/*
 * Spins an object by pointer drags: Update passes the pointer's state to Step, which adds the
 * movement to a running speed, damps it and turns the object. Without a PointerInput service Step
 * still runs, with no input.
 */
#include "game/ui/OrbitCameraShowRoom.h"

#include <algorithm>

#include "game/ui/PointerInput.h"
#include "platform/core/Engine.h"

namespace game {

void OrbitCameraShowRoom::Awake() {
  pointer_ = engine().services().Get<PointerInput>();
  if (pointer_) ReadPointer(pointer_->primaryHeld(), pointer_->axisX(), pointer_->axisY());
}

void OrbitCameraShowRoom::Update() {
  if (pointer_) Step(pointer_->primaryHeld(), pointer_->primaryWentDown(), pointer_->axisX(), pointer_->axisY());
  else Step(false, false, 0, 0);
}

void OrbitCameraShowRoom::ReadPointer(bool held, float dx, float dy) {
  if (!held) return;
  xMovement = dx;
  yMovement = dy;
  _xRotation += xMovement;
  _yYRotation += yMovement;
}

void OrbitCameraShowRoom::Step(bool held, bool wentDown, float dx, float dy) {
  ReadPointer(held, dx, dy);
  // Comes after ReadPointer, so movement from the frame of the touch itself is dropped too.
  if (wentDown) _xRotation = _yYRotation = 0;
  // At a rate of 0.1 a speed of 10 becomes 9, then 8.1; the clamp stops the spin from growing or
  // reversing.
  _xRotation *= 1 - std::clamp(_lerpRate, 0.f, 1.f);
  _yYRotation = 0;
  transform().Rotate({0, -_xRotation, 0});
}

}  // namespace game

// The fields a scene file sets, apart from the behaviour's logic above.
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* OrbitCameraShowRoom::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<OrbitCameraShowRoom>().Add("_lerpRate", &OrbitCameraShowRoom::_lerpRate).Build();
  return &table;
}

}  // namespace game
