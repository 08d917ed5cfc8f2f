#pragma once
// A launch pad: it rises, throws what touches it upward, sinks and rests,
// for ever. Its box collider (a trigger, on its own object) is on only while
// it rises, so a pad that is sinking or resting launches nothing.

#include "platform/core/Behaviour.h"

namespace engine {
class BoxCollider;
}

namespace game {

class box_out : public engine::Behaviour {
 public:
  static constexpr float kTop = 0.25f;      // local height at the top, m
  static constexpr float kBottom = -0.311f;  // local height at the bottom, m
  static constexpr float kLaunchForceY = 70;  // N, upward, for one step

  // Scene-set.
  float launchSpeed = 1;    // m/s while rising
  float compressSpeed = 1;  // m/s while sinking
  float frequency = 1;      // s of rest at the bottom
  engine::Ref<engine::GameObject> carBody;  // kept for old scenes, not read
  bool hit = false;                         // kept for old scenes, not read

  enum class Phase { Rising, Sinking, Resting };
  Phase phase() const { return phase_; }

  std::string_view typeName() const override { return "box_out"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
  // The cycle starts afresh from a rise each time the pad becomes active
  // (a level shown again), since deactivation stops it.
  void OnEnable() override;
  void OnTriggerEnter(const engine::Contact& other) override;

 private:
  engine::Coroutine Cycle();
  void SetColliderOn(bool on);
  engine::BoxCollider* box_ = nullptr;  // on our own object, which owns it
  float counter_ = 0;                   // s rested so far
  Phase phase_ = Phase::Rising;
};

}  // namespace game
