#pragma once
// The player's vehicles as a designer writes them: content/vehicles.json,
// one entry per vehicle in the showroom's order. Both the car the driving
// scene spawns and the showroom's model and record are built from the same
// entry, so they cannot disagree.
//
//   {"defaults": {ENTRY PARTS}, "vehicles": [{ENTRY}, ...]}
//
// An entry (after the defaults are laid under it: objects merge key by key,
// any other value, lists included, replaces the default):
//   "name"      the template and model name, unique
//   "class"     "A", "B" or "C";  "price" whole number >= 0;  "currency" "Coin" or "Gem"
//   "handling"  {"body": {mass kg, centerOfMass [x,y,z] m, size [x,y,z] m of the
//                         collider, angularDrag},
//                "motor": {idleRpm, maxRpm, peakTorque N·m, maxPower W, throttleRiseRate,
//                          engineBrakeForce N, rollingResistance N, airDrag N/(m/s)²,
//                          topSpeed m/s, reverseTopSpeed m/s},
//                "gearbox": {type "stepped"|"continuous", gearRatios [..], reverseRatio,
//                            finalDrive, shiftUpRpm, shiftDownRpm, minSecondsBetweenShifts,
//                            cvtLowRatio, cvtHighRatio, cvtRatioRate, cvtFullThrottleRpm},
//                "brakes": {brakeForce N, handbrakeForce N, handbrakeGrip, holdSpeed m/s},
//                "steering": {maxSteerAngle deg, highSpeedSteerAngle deg, steerFadeSpeed m/s,
//                             steerRate deg/s, skidSteerForce N, skidSideGrip},
//                "assist": {counterSteer, yawDamping 1/s, airYawRate rad/s², airPitchRate rad/s²,
//                           resetLift m},
//                "boost": {maximum s, drainRate 1/s, force N, speedMargin m/s},
//                "damage": {minImpactSpeed m/s, minSecondsBetweenHits s},
//                "wheels": {radius m, restLength m, stiffness, compressionDamping,
//                           reboundDamping, maxTravel m, grip, rollInfluence,
//                           mounts [4 x {position [x,y,z] m, steers, driven}] FL, FR, RL, RR}}
//   "look"      {"paint" colour, "body" [width, height, length] m,
//                "cabin": {length m, height m, offset m toward the rear},
//                "shape" (optional, "sedan" when left out) one of "hatchback", "sedan",
//                "pickup", "coupe", "van", "roadster", "suv", "supercar": the silhouette}
// Every key is required once the defaults are merged, and any other key is
// an error. Problems come as "FILE:LINE: message".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/vehicle/VehicleSettings.h"

namespace content {

// The silhouette a look is built in; the look's sizes still set its
// proportions.
enum class VehicleShape { Hatchback, Sedan, Pickup, Coupe, Van, Roadster, Suv, Supercar };

struct VehicleLook {
  engine::Color paint;
  VehicleShape shape = VehicleShape::Sedan;
  engine::Vec3 body;      // metres: x width, y height, z length
  float cabinLength = 0;  // metres
  float cabinHeight = 0;  // metres
  float cabinOffset = 0;  // metres toward the rear from the body's centre
};

struct VehicleEntry {
  std::string name;
  std::string vehicleClass;  // "A", "B" or "C"
  int price = 0;             // in `currency`
  std::string currency;      // "Coin" or "Gem"
  engine::VehicleSettings handling;
  engine::Vec3 colliderSize;  // metres, the body's box
  float angularDrag = 0;
  float minImpactSpeed = 0;         // m/s along the normal that counts as a crash
  float minSecondsBetweenHits = 0;  // s
  VehicleLook look;
};

struct VehicleFileResult {
  std::optional<std::vector<VehicleEntry>> vehicles;  // set only when `errors` is empty
  std::vector<std::string> errors;                    // "FILE:LINE: message"
};

// `sourceName` (the file's name as a designer knows it) starts every message.
VehicleFileResult ParseVehicleFile(std::string_view text, std::string_view sourceName);
VehicleFileResult LoadVehicleFile(const std::filesystem::path& path);

// The copy of content/vehicles.json built into the game, for when the file
// on disk is broken.
std::string_view BuiltInVehicleText();

}  // namespace content
