/*
 * Turns a vehicle's handling settings into the fills of the four showroom bars. TopSpeed raises a
 * trial speed in small steps and asks Holds at each one whether any ratio from Ratios still beats
 * the resistance. Bars then divides that speed, the mass, the mean grip and the boost gain by
 * their full-bar values. The functions keep no state, so they can be called in any order.
 */
#include "content/VehicleStats.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

namespace {

constexpr float kRadPerSecondToRpm = 60.f / (2.f * 3.14159265f);
constexpr float kSpeedStep = 0.05f;  // m/s: the scan's resolution
constexpr int kBeltSamples = 32;     // ratios tried across a belt's range

// Averages the driven wheels, or all wheels when none is marked driven; with no wheels at all it
// returns 0.33. The 0.05 floor matters because Holds divides by the result.
float DrivenRadius(const engine::VehicleSettings& s) {
  float sum = 0;
  int n = 0;
  for (const auto& w : s.wheels)
    if (w.driven) sum += w.radius, ++n;
  if (n == 0)
    for (const auto& w : s.wheels) sum += w.radius, ++n;
  return n > 0 ? std::max(sum / static_cast<float>(n), 0.05f) : 0.33f;
}

// Overall forward ratios (gear times final drive) the box can hold.
std::vector<float> Ratios(const engine::VehicleSettings& s) {
  std::vector<float> out;
  if (s.transmission == engine::TransmissionKind::Continuous) {
    // Both ends of the belt's range are included, so 33 ratios come out; i = 16 gives t = 0.5,
    // midway between low and high.
    for (int i = 0; i <= kBeltSamples; ++i) {
      float t = static_cast<float>(i) / kBeltSamples;
      out.push_back((s.cvtLowRatio + (s.cvtHighRatio - s.cvtLowRatio) * t) * s.finalDrive);
    }
  } else {
    for (float g : s.gearRatios) out.push_back(g * s.finalDrive);
  }
  return out;
}

// Whether some ratio drives the car at `v` m/s against rolling and air drag.
bool Holds(const engine::VehicleSettings& s, const std::vector<float>& ratios, float radius, float v) {
  float resist = s.rollingResistance + s.airDrag * v * v;
  for (float r : ratios) {
    float rpm = v / radius * r * kRadPerSecondToRpm;
    if (rpm >= s.maxRpm) continue;
    // Below idle speed the engine is taken to turn at idle, so the torque limit near standstill
    // comes from idleRpm and not from a tiny omega.
    float omega = std::max(rpm, s.idleRpm) / kRadPerSecondToRpm;
    float torque = std::min(s.peakTorque, s.maxPower / omega);
    if (torque * r / radius >= resist) return true;
  }
  return false;
}

}  // namespace

float VehicleStats::TopSpeed(const engine::VehicleSettings& s) {
  const std::vector<float> ratios = Ratios(s);
  const float radius = DrivenRadius(s);
  float v = 0;
  while (v + kSpeedStep <= s.topSpeed && Holds(s, ratios, radius, v + kSpeedStep)) v += kSpeedStep;
  // The steps may end just short of the governor, so its exact value is tested too: with topSpeed
  // 50.02 the scan can reach only about 50.00.
  return Holds(s, ratios, radius, s.topSpeed) ? s.topSpeed : v;
}

float VehicleStats::BoostGain(const engine::VehicleSettings& s) {
  return s.boostForce / std::max(s.mass, 1.f) * s.boostMaximum;
}

float VehicleStats::MeanGrip(const engine::VehicleSettings& s) {
  if (s.wheels.empty()) return 0;
  float sum = 0;
  for (const auto& w : s.wheels) sum += w.grip;
  return sum / static_cast<float>(s.wheels.size());
}

ShowroomBars VehicleStats::Bars(const engine::VehicleSettings& s) {
  // Clamping keeps outliers on the bar: 1250 kg of 2500 fills 0.5, while 3000 kg would give 1.2
  // and is cut to 1.
  auto fill = [](float v, float full) { return std::clamp(v / full, 0.f, 1.f); };
  return {fill(TopSpeed(s), kFullSpeed), fill(s.mass, kFullMass), fill(MeanGrip(s), kFullGrip),
          fill(BoostGain(s), kFullBoost)};
}

}  // namespace content
