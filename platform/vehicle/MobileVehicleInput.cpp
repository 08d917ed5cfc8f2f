/*
 * Reads the on-screen controls, plus the accelerometer when tilting is chosen, and passes the
 * resulting commands to the VehicleController. Start makes the first search for the control
 * source; FixedUpdate repeats it on a countdown while there is none, and sends nothing in the
 * meantime. Read is static, so the earlier sample its tilt-change term needs is kept in
 * previousAccel_.
 */
#include "platform/vehicle/MobileVehicleInput.h"

#include "platform/core/Engine.h"
#include "platform/vehicle/AccelerationSource.h"
#include "platform/vehicle/MobileControlSource.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

namespace {
// One non-finite component discards the whole vector, so a bad sensor sample reads as zero.
Vec3 FiniteOrZero(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : Vec3{};
}
}  // namespace

VehicleInput MobileVehicleInput::Read(const MobileControlSource& controls, Vec3 accel, Vec3 previousAccel,
                                      const TiltFactors& f) {
  VehicleInput in;
  in.throttle = controls.throttleInput();
  in.brake = controls.brakeInput();
  in.handbrake = controls.handbrakeInput();
  in.boost = controls.boostInput();
  if (controls.tiltSteering()) {
    accel = FiniteOrZero(accel);
    previousAccel = FiniteOrZero(previousAccel);
    // With the default factors, 0.2 g after 0.1 g gives 0.4 + 0.3 = 0.7. The change is per step,
    // so its effect depends on the step length.
    in.steer = accel.x * f.steer + (accel.x - previousAccel.x) * f.change;
    in.yaw = accel.x * f.yaw;
    in.pitch = accel.z * f.pitch;
  } else {
    in.steer = controls.steerInput();
    in.yaw = in.steer;
  }
  return in.Clamped();
}

void MobileVehicleInput::Awake() {
  if (!accel_) accel_ = engine().services().Get<AccelerationSource>();
  controller_ = gameObject().GetComponent<VehicleController>();
  if (!controller_) log().Error("MobileVehicleInput on '" + gameObject().name() + "' has no VehicleController");
}

void MobileVehicleInput::Start() { FindSource(); }

MobileControlSource* MobileVehicleInput::source() const { return sourceLife_ ? source_ : nullptr; }

void MobileVehicleInput::FindSource() {
  source_ = nullptr;
  sourceLife_.reset();
  // Set before the early returns so that a failed search also waits a full interval.
  retryIn_ = kRetrySeconds;
  GameObject* canvas = engine().FindWithTag(kCanvasTag);
  if (!canvas) return;
  for (const auto& c : canvas->components()) {
    if (auto* s = dynamic_cast<MobileControlSource*>(c.get())) {
      source_ = s;
      sourceLife_ = c.get();
      return;
    }
  }
}

void MobileVehicleInput::FixedUpdate() {
  float dt = time().fixedDeltaTime;
  if (!source()) {
    retryIn_ -= dt;
    if (retryIn_ <= 0) FindSource();
    if (!source()) return;
  }
  if (!controller_) return;
  const MobileControlSource& controls = *source();
  Vec3 a = accel_ ? accel_->acceleration() : Vec3{};
  if (controls.tiltSteering() && !accel_) a = {};  // no sensor: tilt reads level
  // The first tilt step has nothing to compare with; pretend it was still.
  Vec3 prev = havePrevious_ ? previousAccel_ : a;
  input_ = Read(controls, a, prev, tilt);
  // Stored when steering by the screen too, so a switch to tilt compares with the last step, not
  // an old sample.
  previousAccel_ = a;
  havePrevious_ = true;
  controller_->SetInput(input_);
}

}  // namespace engine
