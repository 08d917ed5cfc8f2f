// The fields the vehicle components publish: the controller's options, the
// damage thresholds (m/s, seconds), the input readers' rates (full locks per
// second) and tilt factors (per g), and a wheel's index.

#include "platform/core/FieldTable.h"
#include "platform/vehicle/KeyboardVehicleInput.h"
#include "platform/vehicle/MobileVehicleInput.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleDamage.h"
#include "platform/vehicle/VehicleWheel.h"

namespace engine {

// Each fields() here keeps its table in a function-local static: the first call builds it, later
// calls return the same address, and it lives until the program ends, so callers may hold the
// pointer. C++ makes that first build happen once even if threads race.
const FieldTable* VehicleController::fields() const {
  static const FieldTable table = FieldsOf<VehicleController>()
                                      .Add("brakeIsReverse", &VehicleController::brakeIsReverse)
                                      .Add("automaticShifting", &VehicleController::automaticShifting)
                                      .Add("drivingAssist", &VehicleController::drivingAssist)
                                      .Add("stuntMode", &VehicleController::stuntMode)
                                      .Build();
  return &table;
}

// Running state stays out of the table: the damage total, the hit count and lastCrashTime are not
// published, only the four tuning values that OnCollisionEnter's decision rests on.
const FieldTable* VehicleDamage::fields() const {
  static const FieldTable table = FieldsOf<VehicleDamage>()
                                      .Add("minImpactSpeed", &VehicleDamage::minImpactSpeed)
                                      .Add("damageFactor", &VehicleDamage::damageFactor)
                                      .Add("strength", &VehicleDamage::strength)
                                      .Add("minSecondsBetweenHits", &VehicleDamage::minSecondsBetweenHits)
                                      .Build();
  return &table;
}

// The names given as strings are separate from the C++ members, so renaming a member leaves the
// published name as it was until the string is changed too.
const FieldTable* KeyboardVehicleInput::fields() const {
  static const FieldTable table = FieldsOf<KeyboardVehicleInput>()
                                      .Add("steerRate", &KeyboardVehicleInput::steerRate)
                                      .Add("recentreRate", &KeyboardVehicleInput::recentreRate)
                                      .Build();
  return &table;
}

// The four tilt factors sit inside the nested tilt member, which a plain pointer to member cannot
// reach, so each one is published through a getter and a setter.
const FieldTable* MobileVehicleInput::fields() const {
  using M = MobileVehicleInput;
  static const FieldTable table =
      FieldsOf<M>()
          .Property<float>(
              "tiltSteer", [](const M& m) { return m.tilt.steer; }, [](M& m, float v) { m.tilt.steer = v; })
          .Property<float>(
              "tiltChange", [](const M& m) { return m.tilt.change; }, [](M& m, float v) { m.tilt.change = v; })
          .Property<float>(
              "tiltYaw", [](const M& m) { return m.tilt.yaw; }, [](M& m, float v) { m.tilt.yaw = v; })
          .Property<float>(
              "tiltPitch", [](const M& m) { return m.tilt.pitch; }, [](M& m, float v) { m.tilt.pitch = v; })
          .Build();
  return &table;
}

// The index is published because it ties this object to one entry of VehicleSettings::wheels; it
// is 0 unless the constructor is given another.
const FieldTable* VehicleWheel::fields() const {
  static const FieldTable table = FieldsOf<VehicleWheel>().Add("index", &VehicleWheel::index).Build();
  return &table;
}

}  // namespace engine
