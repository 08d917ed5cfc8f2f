#pragma once
// A rolling ball that is removed once the car has left it behind: when the
// car's x is more than `destoryDistance` below the ball's.

#include "platform/core/Behaviour.h"

namespace game {

class SphereBall : public engine::Behaviour {
 public:
  static constexpr std::string_view kCarTag = "Car";

  // Scene-set.
  float destoryDistance = 10;  // m along world x
  // Runtime: found by its tag at creation.
  engine::Ref<engine::GameObject> car;

  std::string_view typeName() const override { return "SphereBall"; }
  const engine::FieldTable* fields() const override;
  void Start() override;
  void Update() override;
};

}  // namespace game
