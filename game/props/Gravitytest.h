#pragma once
// Turns gravity of its scene's world up or down every frame: (0, 1, 0) m/s^2
// while `check` is set, else (0, -1, 0). A scene that holds one keeps that
// gravity; other scenes keep their own.

#include "platform/core/Behaviour.h"

namespace game {

class Gravitytest : public engine::Behaviour {
 public:
  static constexpr std::string_view kCarTag = "Car";
  static constexpr float kGravity = 1;  // m/s^2

  // Scene-set.
  bool check = false;
  // Runtime: found by its tag at creation, not read.
  engine::Ref<engine::GameObject> instance;

  std::string_view typeName() const override { return "Gravitytest"; }
  const engine::FieldTable* fields() const override;
  void Start() override;
  void Update() override;
};

}  // namespace game
