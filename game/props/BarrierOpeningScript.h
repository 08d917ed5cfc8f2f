#pragma once
// A barrier arm that swings open while the player's car is inside its
// trigger and swings back once it leaves. The arm is a pivot transform
// turned about its own local x, y and/or z axis, every physics step.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class BarrierOpeningScript : public engine::Behaviour {
 public:
  // Scene-set.
  engine::Ref<engine::GameObject> barrierPivot;  // the transform that turns
  bool xAxis = false;
  bool yAxis = false;
  bool zAxis = false;
  float rotationSpeed = 0.1f;  // degrees per second
  float maxAngel = 90;         // degrees, the open end (0..360, as the engine reports angles)
  float minAngel = 0;          // degrees, the closed end
  bool rotate = false;         // kept for old scenes, not read
  int direction = 0;           // 1 opening, -1 closing, anything else still
  engine::Vec3 tempEulerangles;   // kept for old scenes, not read
  engine::Vec3 tempEulerangles_;  // kept for old scenes, not read
  bool isReverse = false;      // opens towards smaller angles
  bool makeItChild = false;    // kept for old scenes, not read
  // The tag of the root of whatever opens it. The player's car is tagged
  // "Car" in this game; scenes that tag it otherwise set it here.
  std::string playerTag = "Player";

  std::string_view typeName() const override { return "BarrierOpeningScript"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void OnTriggerEnter(const engine::Contact& other) override;
  void OnTriggerExit(const engine::Contact& other) override;
  void FixedUpdate() override;

  void Open() { direction = 1; }
  void Close() { direction = -1; }

  // One step of one Euler component `a` (degrees, 0..360) by `s` degrees,
  // towards the limit the direction and isReverse pick. Never passes the
  // limit: a closing arm with minAngel 0 would otherwise dip below 0, read
  // back as 359.x and keep turning for ever.
  float StepAngle(float a, float s) const;

 private:
  bool IsPlayer(const engine::Contact& c) const;
};

}  // namespace game
