#include "game/levels/VehicleLamps.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

namespace {
// Pedal travel below this reads as a foot resting on it, 0..1.
constexpr float kPedalDeadZone = 0.05f;
}  // namespace

const engine::FieldTable* VehicleLamps::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<VehicleLamps>().Add("headlights", &VehicleLamps::headlights).Build();
  return &table;
}

void VehicleLamps::Awake() { car_ = gameObject().GetComponent<engine::VehicleController>(); }

void VehicleLamps::LateUpdate() {
  bool braking = false, reversing = false;
  if (const engine::VehicleController* car = car_.get()) {
    const engine::VehicleInput& in = car->input();
    reversing = car->gear() == 0;
    // Backing up, the pedal that slows the car is the throttle (the brake
    // pedal drives it backwards at a crawl).
    float slowing = reversing ? in.throttle : in.brake;
    braking = slowing > kPedalDeadZone || in.handbrake > 0.5f;
  }
  if (applied_ && braking == braking_ && reversing == reversing_ && headlights == shownHead_) return;
  braking_ = braking;
  reversing_ = reversing;
  shownHead_ = headlights;
  Apply();
}

void VehicleLamps::Apply() {
  applied_ = true;
  for (Lamp& l : lamps) {
    engine::MeshRenderer* m = l.mesh.get();
    if (!m) continue;
    bool on = l.kind == Kind::Head ? headlights : l.kind == Kind::Tail ? braking_ : reversing_;
    m->material.emission = on ? l.lit : l.unlit;
  }
}

}  // namespace game
