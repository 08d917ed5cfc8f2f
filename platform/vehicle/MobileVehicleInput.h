#pragma once
// Drives the car from the phone layout. The on-screen controls live on the
// scene object tagged "Canves"; the first of its components that is a
// MobileControlSource is read every physics step. When that source says the
// player steers by tilting, steering comes from the accelerometer instead:
// the sideways tilt plus a share of how fast it changes (so a flick answers
// quicker than a slow lean), and the tilt also turns and tips the car in the
// air.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/vehicle/VehicleInput.h"

namespace engine {

class AccelerationSource;
class MobileControlSource;
class VehicleController;

struct TiltFactors {
  float steer = 2.f;    // full lock at half a g of sideways tilt
  float change = 3.f;   // extra stick per g of tilt change since the last step
  float yaw = 1.5f;     // air yaw per g sideways
  float pitch = 1.5f;   // air pitch per g along the screen normal; negate for the other hold
};

class MobileVehicleInput : public Behaviour {
 public:
  static constexpr std::string_view kCanvasTag = "Canves";
  // How often, in seconds, a missing control source is looked for again
  // (the canvas may be built after the car).
  static constexpr float kRetrySeconds = 1.f;

  std::string_view typeName() const override { return "MobileVehicleInput"; }
  const FieldTable* fields() const override;

  TiltFactors tilt;  // set by the scene

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // Null falls back to the service. Must outlive this behaviour.
  void SetAccelerationSource(AccelerationSource* a) { accel_ = a; }
  MobileControlSource* source() const;
  const VehicleInput& last() const { return input_; }

  // The commands for one step. accel and previousAccel matter only in tilt mode.
  static VehicleInput Read(const MobileControlSource& controls, Vec3 accel, Vec3 previousAccel,
                           const TiltFactors& f);

 private:
  void FindSource();

  AccelerationSource* accel_ = nullptr;
  Ref<VehicleController> controller_;
  Ref<Component> sourceLife_;
  MobileControlSource* source_ = nullptr;
  VehicleInput input_;
  Vec3 previousAccel_;
  bool havePrevious_ = false;
  float retryIn_ = 0;  // seconds until the next search
};

}  // namespace engine
