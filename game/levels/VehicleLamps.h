#pragma once
// The car's lamps follow what the driver does: tail lamps brighten while
// braking, the white reverse lamps light while the gearbox is in reverse,
// head lamps burn while `headlights` is on. Each lamp is a MeshRenderer on
// the car, dressed by its look; the behaviour only changes their glow, and
// only when a lamp changes state.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace engine {
class MeshRenderer;
class VehicleController;
}  // namespace engine

namespace game {

class VehicleLamps : public engine::Behaviour {
 public:
  enum class Kind { Head, Tail, Reverse };
  struct Lamp {
    engine::Ref<engine::MeshRenderer> mesh;
    Kind kind = Kind::Tail;
    engine::Color unlit;  // emission while off
    engine::Color lit;    // emission while on (tail lamps: while braking)
  };

  // Scene-set.
  std::vector<Lamp> lamps;
  bool headlights = true;

  std::string_view typeName() const override { return "VehicleLamps"; }
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void LateUpdate() override;

  bool braking() const { return braking_; }
  bool reversing() const { return reversing_; }

 private:
  void Apply();

  engine::Ref<engine::VehicleController> car_;
  bool braking_ = false, reversing_ = false, shownHead_ = false;
  bool applied_ = false;
};

}  // namespace game
