#pragma once
// Everything that makes one car template drive differently from another:
// body, wheels, engine, gearbox, brakes, steering and extras. Plain data a
// level designer fills in; the controller copies it when the car wakes up.
// Units: kilograms, metres, seconds, newtons, newton-metres, watts, rev/min,
// degrees.

#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct WheelSettings {
  Vec3 position;             // suspension mount, local to the body, metres (x right, z forward)
  float radius = 0.33f;      // metres
  float restLength = 0.25f;  // suspension length with no load, metres
  // Spring and dampers are per kilogram of body mass, as the raycast vehicle
  // model counts them, so the same numbers suit a light and a heavy car:
  // stiffness in (N/m)/kg, dampers in (N·s/m)/kg.
  float stiffness = 35;
  float compressionDamping = 2.2f;
  float reboundDamping = 3.2f;
  float maxTravel = 0.2f;  // metres of compression past rest before the spring is clipped
  float grip = 1.2f;       // tyre friction coefficient; about 1 is road tyres on asphalt
  // 0..1: how much sideways tyre force acts at the contact height; below 1
  // keeps the car from rolling over in tight turns.
  float rollInfluence = 0.1f;
  bool steers = false;
  bool driven = false;
};

enum class TransmissionKind { Stepped, Continuous };

struct VehicleSettings {
  float mass = 1200;  // kg
  // Local to the body, metres. Lower than the body's middle, as in a real
  // car (engine and floor are heavy), so it leans in turns but stays upright.
  Vec3 centerOfMass{0, -0.2f, 0};

  // Engine. Torque is flat up to the rpm where it reaches maxPower, then
  // falls as power / angular speed; none at or above maxRpm.
  float idleRpm = 900;
  float maxRpm = 6500;
  float peakTorque = 170;  // N·m at the crank
  float maxPower = 70000;  // W
  float throttleRiseRate = 2.5f;  // full pedal per second: softens starts from rest
  float engineBrakeForce = 250;   // N at the wheels with the pedal released
  float rollingResistance = 180;  // N while any wheel touches the ground
  float airDrag = 0.42f;          // N per (m/s)² of speed

  float topSpeed = 33;        // m/s, forward
  float reverseTopSpeed = 7;  // m/s, backward

  // Gearbox.
  TransmissionKind transmission = TransmissionKind::Stepped;
  std::vector<float> gearRatios{3.4f, 2.1f, 1.5f, 1.1f, 0.85f};  // first gear first
  float reverseRatio = 3.3f;
  float finalDrive = 3.9f;
  float shiftUpRpm = 5600;
  float shiftDownRpm = 2200;
  float minSecondsBetweenShifts = 0.35f;
  // Continuously variable box: belt ratio range and how fast it may move.
  float cvtLowRatio = 2.8f;
  float cvtHighRatio = 0.55f;
  float cvtRatioRate = 2.0f;       // ratio units per second
  float cvtFullThrottleRpm = 5200;  // the engine speed it holds with the pedal down

  // Brakes. Forces are the sum over all wheels.
  float brakeForce = 9500;      // N, enough for about 0.8 g
  float handbrakeForce = 5000;  // N on the wheels that do not steer
  float handbrakeGrip = 0.55f;  // multiplies those wheels' grip while held, for slides
  // Below this speed with no pedal the car holds still instead of creeping
  // away on a slope, m/s.
  float holdSpeed = 0.3f;

  // Steering. The lock shrinks with speed so the car turns tightly when
  // parking and stays stable on the straight.
  float maxSteerAngle = 34;      // degrees at parking speed
  float highSpeedSteerAngle = 9;  // degrees at steerFadeSpeed and above
  float steerFadeSpeed = 25;      // m/s
  float steerRate = 160;          // degrees per second the wheels can turn
  float skidSteerForce = 2600;    // N per wheel for tank-style turning
  float skidSideGrip = 0.35f;     // multiplies sideways grip in that mode so the car can pivot

  // Driving assist: counter-steer toward a slide and damp yaw the wheels did not ask for.
  float assistCounterSteer = 0.6f;  // degrees of counter-steer per degree of slip
  float assistYawDamping = 2.5f;    // per second

  // Boost.
  float boostMaximum = 5;         // seconds of boost when full
  float boostDrainRate = 1;       // amount per second of use
  float boostForce = 6000;        // N along the body's forward axis
  float boostSpeedMargin = 8;     // m/s the top speed may be exceeded while boosting

  // Air control: angular acceleration from full yaw or pitch input while no
  // wheel touches the ground, radians per second².
  float airYawRate = 2.5f;
  float airPitchRate = 2.5f;

  float resetLift = 0.6f;  // metres the car is raised when set upright

  std::vector<WheelSettings> wheels = DefaultWheels();

  // Four wheels of a small hatchback: front pair steers, rear pair driven.
  static std::vector<WheelSettings> DefaultWheels();
};

}  // namespace engine
