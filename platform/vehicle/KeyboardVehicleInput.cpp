/*
 * Turns held keys into driving commands once per physics step and hands them to the car's
 * VehicleController. Awake finds the key source and the controller, then FixedUpdate calls Read,
 * which is static and keeps nothing itself. The stick position lives in input_, fed back as the
 * next step's starting point.
 */
#include "platform/vehicle/KeyboardVehicleInput.h"

#include "platform/core/Engine.h"
#include "platform/vehicle/KeyState.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

VehicleInput KeyboardVehicleInput::Read(const KeyState& keys, float previousSteer, float steerRate,
                                        float recentreRate, float seconds) {
  VehicleInput in;
  bool up = keys.IsDown(VehicleKey::Up), down = keys.IsDown(VehicleKey::Down);
  bool left = keys.IsDown(VehicleKey::Left), right = keys.IsDown(VehicleKey::Right);
  in.throttle = up ? 1.f : 0.f;
  in.brake = down ? 1.f : 0.f;
  in.handbrake = keys.IsDown(VehicleKey::Space) ? 1.f : 0.f;
  in.boost = keys.IsDown(VehicleKey::Shift);

  float target = (right ? 1.f : 0.f) - (left ? 1.f : 0.f);
  float prev = std::isfinite(previousSteer) ? std::clamp(previousSteer, -1.f, 1.f) : 0.f;
  // Back to centre (or across it) goes at the faster recentring rate.
  bool returning = target == 0 || (target > 0) != (prev > 0);
  // From centre, a right key also sets returning, since prev > 0 is false at zero; the prev != 0
  // test keeps that case at steerRate.
  float rate = returning && prev != 0 ? recentreRate : steerRate;
  float step = std::max(rate, 0.f) * std::max(seconds, 0.f);
  // The clamp stops the stick on its target: from 0.5 with left held, 0.02 s at rate 6 gives 0.38.
  in.steer = prev + std::clamp(target - prev, -step, step);

  // Air yaw takes the raw key direction, without the steering ramp.
  in.yaw = target;
  // Up tips the nose down, down lifts it, as the pedals would on landing.
  in.pitch = (down ? 1.f : 0.f) - (up ? 1.f : 0.f);
  return in.Clamped();
}

void KeyboardVehicleInput::Awake() {
  if (!keys_) keys_ = engine().services().Get<KeyState>();
  controller_ = gameObject().GetComponent<VehicleController>();
}

void KeyboardVehicleInput::FixedUpdate() {
  if (!keys_ || !controller_) {
    if (!warned_) log().Error("KeyboardVehicleInput on '" + gameObject().name() + "' has no " +
                              (keys_ ? "VehicleController" : "KeyState") + "; the car will not respond");
    warned_ = true;
    return;
  }
  input_ = Read(*keys_, input_.steer, steerRate, recentreRate, time().fixedDeltaTime);
  controller_->SetInput(input_);
}

}  // namespace engine
