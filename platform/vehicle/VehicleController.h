#pragma once
// Drives a car: four (or more) ray-cast wheels under the Rigidbody of this
// object, an engine, a gearbox, brakes, steering presets, boost and air
// control, with handling set by a VehicleSettings record.
//
// A car template is one root object with, in this order:
//   Rigidbody, a body collider (e.g. BoxCollider), VehicleController(settings),
//   then any of VehicleDamage (+ the game's CrashHook behaviour),
//   KeyboardVehicleInput, MobileVehicleInput;
// and optionally a child object per visible wheel carrying VehicleWheel(i).
// The controller sets the body's mass and centre of mass from the settings.
//
// Input readers set the commands every step (SetInput); the car applies them
// inside the physics step, so the order of behaviours does not matter.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/vehicle/DriveModel.h"
#include "platform/vehicle/StuntDetector.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleSettings.h"

namespace engine {

class Rigidbody;
class SteppedTransmission;
class ContinuouslyVariableTransmission;
class VehicleWheel;

class VehicleController : public Behaviour {
 public:
  explicit VehicleController(VehicleSettings settings = {});
  ~VehicleController() override;
  std::string_view typeName() const override { return "VehicleController"; }
  const OperationTable* operations() const override;
  const FieldTable* fields() const override;

  // Options.
  bool brakeIsReverse = true;     // brake at a crawl backs up (phone layout)
  bool automaticShifting = true;  // stepped box changes forward gears itself
  bool drivingAssist = false;     // counter-steer and yaw damping in slides
  bool stuntMode = false;         // feeds the stunt detector

  void SetInput(const VehicleInput& in) { input_ = in.Clamped(); }
  const VehicleInput& input() const { return input_; }

  // Motion as of the last physics step, m/s: the length of the body's
  // velocity, and its share along the body's +z.
  float speed() const;
  float forwardSpeed() const;  // along the body's +z, negative backwards

  // Engine and gearbox.
  float rpm() const { return drive_.motor().rpm(); }
  float targetPitch() const { return drive_.motor().targetPitch(); }  // 0..1
  float pitch() const { return drive_.motor().pitch(); }              // 0..1, smoothed
  int gear() const { return drive_.transmission().gear(); }            // 0 R, 1 N, 2.. forward
  float transmissionRatio() const { return drive_.transmission().ratio(); }
  Transmission& transmission() { return drive_.transmission(); }
  SteppedTransmission* steppedTransmission();                       // null for a belt box
  ContinuouslyVariableTransmission* continuousTransmission();       // null for a stepped box
  void ShiftUp();
  void ShiftDown();
  void SetGear(int slot);

  // Boost: drains while used; the game refills it.
  float boostAmount() const { return drive_.boost().amount(); }
  float boostMaximum() const { return drive_.boost().maximum(); }
  void SetBoostAmount(float amount) { drive_.boost().SetAmount(amount); }
  bool boosting() const { return drive_.boost().active(); }

  // 0 front, 1 skid, anything else crab (see SteeringPreset.h).
  int steeringPreset() const { return steeringPreset_; }
  void SetSteeringPreset(int preset) { steeringPreset_ = preset; }
  void NextSteeringPreset();
  float steerAngle() const { return drive_.steerAngle(); }  // degrees

  const StuntDetector& stunts() const { return stunts_; }
  const VehicleSettings& settings() const { return settings_; }
  int wheelCount() const { return static_cast<int>(settings_.wheels.size()); }
  bool wheelGrounded(int i) const;
  int wheelsOnGround() const;
  // True once the car is attached to its body in a physics world.
  bool ready() const;

  // Puts the car back on its wheels where it is: raised by resetLift, same
  // heading, stopped.
  void ResetUpright();
  // The same after `seconds` of game time (e.g. once a crash has played out).
  Coroutine ResetAfter(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Options as operations, for scripts and UI bindings.
  void SetBrakeIsReverse(bool on) { brakeIsReverse = on; }
  void SetAutomaticShifting(bool on) { automaticShifting = on; }
  void SetDrivingAssist(bool on) { drivingAssist = on; }
  void SetStuntMode(bool on) { stuntMode = on; }

 private:
  struct Bullet;  // the simulation side, in the .cpp
  friend struct Bullet;
  void PoseWheels();

  VehicleSettings settings_;
  DriveModel drive_{settings_};
  StuntDetector stunts_;
  VehicleInput input_;
  int steeringPreset_ = 0;
  Ref<Rigidbody> body_;
  std::vector<Ref<VehicleWheel>> wheelVisuals_;
  std::unique_ptr<Bullet> bullet_;
};

}  // namespace engine
