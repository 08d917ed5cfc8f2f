#pragma once
// The Intelligent Driver Model (Treiber, Hennecke, Helbing 2000): the
// acceleration of a car from its speed, the gap to what is ahead and how fast
// it closes. It keeps a time headway in traffic, stops at a minimum gap
// behind a standing car, and brakes comfortably unless the situation asks for
// more. Units: metres, seconds, m/s, m/s^2.

namespace engine {

struct IdmParams {
  float desiredSpeed = 12;    // m/s on a free road (capped by the lane's limit)
  float timeHeadway = 1.5f;   // s to the car ahead at steady speed
  float minGap = 2.5f;        // m bumper to bumper when standing
  float maxAcceleration = 1.5f;  // m/s^2
  float comfortBraking = 2.5f;   // m/s^2
  float maxBraking = 9.f;        // m/s^2: what the tyres give; the model's answer is cut here
};

// No gap: nothing ahead within sight.
inline constexpr float kNoGap = 1e9f;

// `gap` bumper to bumper, `closing` = own speed minus the speed of what is
// ahead (positive while catching up). The result lies in
// [-maxBraking, maxAcceleration]. A desired speed of 0 or less stops the car.
float IdmAcceleration(const IdmParams& p, float speed, float desiredSpeed, float gap, float closing);

}  // namespace engine
