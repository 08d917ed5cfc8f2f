#pragma once
// A heavy pole that floats where it stands until something knocks it, then
// falls and is removed. The level's ground and buildings sit under a root
// named kGroundRoot: touching those only nudges the pole up a little.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class Rigidbody;
}

namespace game {

class DestoryPoles : public engine::Behaviour {
 public:
  static constexpr float kMass = 500;             // kg
  static constexpr float kReleaseSeconds = 3;     // after creation: the scene's constraints hold it till then
  static constexpr float kRemoveSeconds = 15;     // after the first knock
  static constexpr std::string_view kGroundRoot = "City";

  // Runtime.
  bool trigger = false;  // knocked once
  engine::Ref<engine::Rigidbody> rb;

  std::string_view typeName() const override { return "DestoryPoles"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnCollisionEnter(const engine::Collision& other) override;

  // Frees the body to float: no constraints, no gravity.
  void Release();

 private:
  engine::Coroutine Nudge();
};

}  // namespace game
