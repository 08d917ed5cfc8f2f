/*
 * Swings a barrier open while the player is in its trigger and shut after the player leaves. The
 * trigger callbacks only set direction; FixedUpdate reads it on each physics step and moves the
 * pivot's chosen angles by what StepAngle allows. The direction is kept after the limit is
 * reached, and StepAngle then simply returns the same angle.
 */
#include "game/props/BarrierOpeningScript.h"

#include <algorithm>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

const engine::OperationTable* BarrierOpeningScript::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<BarrierOpeningScript>()
                                              .Add("Open", &BarrierOpeningScript::Open)
                                              .Add("Close", &BarrierOpeningScript::Close)
                                              .Build();
  return &t;
}

const engine::FieldTable* BarrierOpeningScript::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<BarrierOpeningScript>()
                                              .Add("barrierPivot", &BarrierOpeningScript::barrierPivot)
                                              .Required()
                                              .Add("xAxis", &BarrierOpeningScript::xAxis)
                                              .Add("yAxis", &BarrierOpeningScript::yAxis)
                                              .Add("zAxis", &BarrierOpeningScript::zAxis)
                                              .Add("rotationSpeed", &BarrierOpeningScript::rotationSpeed)
                                              .Add("maxAngel", &BarrierOpeningScript::maxAngel)
                                              .Add("minAngel", &BarrierOpeningScript::minAngel)
                                              .Add("rotate", &BarrierOpeningScript::rotate)
                                              .Add("direction", &BarrierOpeningScript::direction)
                                              .Add("tempEulerangles", &BarrierOpeningScript::tempEulerangles)
                                              .Add("tempEulerangles_", &BarrierOpeningScript::tempEulerangles_)
                                              .Add("isReverse", &BarrierOpeningScript::isReverse)
                                              .Add("makeItChild", &BarrierOpeningScript::makeItChild)
                                              .Add("playerTag", &BarrierOpeningScript::playerTag)
                                              .Build();
  return &table;
}

bool BarrierOpeningScript::IsPlayer(const engine::Contact& c) const {
  // The tag is read from the contact's root, so a collider on a child of the player counts too.
  return c.root && c.root->CompareTag(playerTag);
}

void BarrierOpeningScript::OnTriggerEnter(const engine::Contact& other) {
  if (IsPlayer(other)) direction = 1;
}

void BarrierOpeningScript::OnTriggerExit(const engine::Contact& other) {
  // A barrier that is still opening turns back from its present angle, as no position is stored
  // apart from the pivot's own.
  if (IsPlayer(other)) direction = -1;
}

// Moves angle a by at most s towards maxAngel when opening and minAngel when closing. The clamp
// lands exactly on the limit: from 88 with a step of 5 and a maximum of 90 the result is 90, not
// 93. With isReverse the maximum lies below the minimum, so opening from 12 towards 10 gives 10.
float BarrierOpeningScript::StepAngle(float a, float s) const {
  if (direction == 1) {
    if (!isReverse && a < maxAngel) return std::min(a + s, maxAngel);
    if (isReverse && a > maxAngel) return std::max(a - s, maxAngel);
  } else if (direction == -1) {
    if (!isReverse && a > minAngel) return std::max(a - s, minAngel);
    if (isReverse && a < minAngel) return std::min(a + s, minAngel);
  }
  return a;
}

void BarrierOpeningScript::FixedUpdate() {
  // Any direction other than 1 and -1 means rest, which holds the barrier still.
  if (!barrierPivot || (direction != 1 && direction != -1)) return;
  engine::Transform& pivot = barrierPivot->transform();
  // Degrees per physics step: 45 per second with a 0.02 s step gives 0.9.
  const float s = time().fixedDeltaTime * rotationSpeed;
  const bool turns[3] = {xAxis, yAxis, zAxis};
  for (int axis = 0; axis < 3; ++axis) {
    if (!turns[axis]) continue;
    // Read again for each axis, so a second turning axis starts from the angles the first one has
    // just written.
    engine::Vec3 e = pivot.localEulerAngles();
    float& a = axis == 0 ? e.x : axis == 1 ? e.y : e.z;
    const float next = StepAngle(a, s);
    // The exact comparison works because StepAngle returns a itself when there is nothing to do; a
    // barrier at its limit is not written again.
    if (next == a) continue;
    a = next;  // only this component changes; the other two are written back as read
    pivot.SetLocalEulerAngles(e);
  }
}

}  // namespace game
