#pragma once
// One car's driving logic for a physics step, free of any physics engine:
// from the driver's commands and what the body is doing, it works out each
// wheel's drive force, brake force, steering angle and grip, plus the nudges
// the tyres cannot give (air drag, rolling resistance, boost, air control,
// stability help). The controller feeds it from the simulation and applies
// what it returns. Body-frame vectors: x right, y up, z forward.

#include <memory>
#include <span>

#include "platform/core/Math.h"
#include "platform/vehicle/BoostTank.h"
#include "platform/vehicle/Motor.h"
#include "platform/vehicle/Transmission.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleSettings.h"

namespace engine {

struct DriveOptions {
  bool brakeIsReverse = true;
  bool automaticShifting = true;
  bool drivingAssist = false;
  int steeringPreset = 0;
};

struct DriveState {
  float seconds = 0;        // step length
  Vec3 velocity;            // body frame, m/s
  Vec3 angularVelocity;     // body frame, rad/s
  std::span<const bool> wheelGrounded;  // one per wheel, in settings order
};

struct WheelCommand {
  float driveForce = 0;  // N along the wheel's rolling direction, positive forward
  float brakeForce = 0;  // N, at most; never pushes the car backwards
  float steerAngle = 0;  // degrees, positive toward +x
  float gripScale = 1;   // multiplies the wheel's grip this step
};

struct BodyCommand {
  Vec3 velocityChange;         // body frame, m/s, applied at once
  Vec3 angularVelocityChange;  // body frame, rad/s
};

class DriveModel {
 public:
  // The settings must outlive the model; the controller owns both.
  explicit DriveModel(const VehicleSettings& settings);
  ~DriveModel();

  // `wheels` receives one command per wheel of the settings (extra entries
  // are left alone, missing ones skipped).
  BodyCommand Step(const VehicleInput& input, const DriveOptions& options, const DriveState& state,
                   std::span<WheelCommand> wheels);
  // Back to a standing start: pedals released, wheels straight, box in drive.
  void Reset();

  Transmission& transmission() { return *transmission_; }
  const Transmission& transmission() const { return *transmission_; }
  const Motor& motor() const { return motor_; }
  BoostTank& boost() { return boost_; }
  const BoostTank& boost() const { return boost_; }
  float steerAngle() const { return steerAngle_; }  // degrees, before the preset shares it out
  float appliedDrive() const { return drive_; }     // 0..1 after the soft start
  float wheelbase() const { return wheelbase_; }

 private:
  const VehicleSettings& s_;
  std::unique_ptr<Transmission> transmission_;
  Motor motor_;
  BoostTank boost_;
  float drive_ = 0;
  float steerAngle_ = 0;
  float drivenRadius_ = 0.33f;  // metres, mean of the driven wheels
  float wheelbase_ = 2.5f;      // metres, front-most to rear-most wheel
  int drivenCount_ = 0;         // wheels marked driven (all of them when none is)
  int fixedCount_ = 0;          // wheels that do not steer, for the handbrake
};

}  // namespace engine
