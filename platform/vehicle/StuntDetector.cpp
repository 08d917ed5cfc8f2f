/*
 * Turns per-step motion samples into scored stunts and a short message. Update integrates turn
 * rates and time while no wheel touches, and the first grounded step hands those totals to Land,
 * which pays or rejects the flight. Ground spins pay as each turn completes, wheelies only once
 * they end.
 */
#include "platform/vehicle/StuntDetector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
constexpr float kTurn = 2.f * kPi;
// Rounded, so 1.2 s summed from fifty-hertz steps pays the same as 1.2 s exactly.
int Points(float seconds, int perSecond) { return static_cast<int>(std::lround(seconds * static_cast<float>(perSecond))); }
}  // namespace

// The tolerance is added once, not per turn: with 0.85, 5.5 rad counts as one turn, while two need
// about 11.7 rad.
int StuntDetector::FullTurns(float radians, float tolerance) {
  return static_cast<int>((std::fabs(radians) + tolerance) / kTurn);
}

void StuntDetector::Show(double now, const char* format, double value) {
  int n = std::snprintf(text_.data(), text_.size(), format, value);
  // snprintf returns the untruncated length, so it is capped at what the buffer holds; an error
  // gives empty text.
  textLength_ = n < 0 ? 0 : std::min(static_cast<size_t>(n), text_.size() - 1);
  textTime_ = now;
}

void StuntDetector::Interrupt() {
  inAir_ = false;
  airSeconds_ = airPitch_ = airRoll_ = airYaw_ = 0;
  groundYaw_ = 0;
  groundSpinsShown_ = 0;
  wheelieSeconds_ = 0;
}

// Totals are copied and cleared first, so every early return leaves the next flight starting from
// zero. Pitch and roll are counted apart: half a turn of each makes no flip.
void StuntDetector::Land(const StuntSample& s) {
  bool upright = s.up.y > rules_.uprightCos;
  float air = airSeconds_;
  int flips = FullTurns(airPitch_, rules_.turnTolerance) + FullTurns(airRoll_, rules_.turnTolerance);
  int spins = FullTurns(airYaw_, rules_.turnTolerance);
  inAir_ = false;
  airSeconds_ = airPitch_ = airRoll_ = airYaw_ = 0;
  if (air < rules_.minAirSeconds) return;
  if (!upright) {
    Show(s.now, "Wrecked!");  // a stunt only pays when the car lands on its wheels
    return;
  }
  score_ += Points(air, rules_.pointsPerAirSecond);
  score_ += flips * rules_.pointsPerFlip + spins * rules_.pointsPerSpin;
  if (flips == 1) Show(s.now, "Flip!");
  else if (flips > 1) Show(s.now, "Flip x%.0f!", flips);
  else if (spins > 0) Show(s.now, "Spin %.0f", spins * 360.0);
  else Show(s.now, "Air %.1f s", air);
}

void StuntDetector::Update(const StuntSample& s) {
  // A NaN added to the running sums would stay there, so a bad step length counts as zero time.
  float dt = std::isfinite(s.seconds) && s.seconds > 0 ? s.seconds : 0.f;
  bool grounded = s.frontOnGround || s.rearOnGround;

  if (!grounded) {
    if (!inAir_) {
      inAir_ = true;
      airSeconds_ = airPitch_ = airRoll_ = airYaw_ = 0;
    }
    airSeconds_ += dt;
    airPitch_ += s.localAngularVelocity.x * dt;
    airRoll_ += s.localAngularVelocity.z * dt;
    airYaw_ += s.yawRate * dt;
    wheelieSeconds_ = 0;
    groundYaw_ = 0;
    groundSpinsShown_ = 0;
    return;
  }
  if (inAir_) Land(s);

  // Ground spin: counts while the car keeps rotating fast one way.
  if (std::fabs(s.yawRate) >= rules_.minSpinRate &&
      (groundYaw_ == 0 || (groundYaw_ > 0) == (s.yawRate > 0))) {
    groundYaw_ += s.yawRate * dt;
    int spins = FullTurns(groundYaw_, 0);
    // Pays only for turns not yet paid, since groundYaw_ keeps growing through the whole spin.
    if (spins > groundSpinsShown_) {
      score_ += (spins - groundSpinsShown_) * rules_.pointsPerSpin;
      groundSpinsShown_ = spins;
      Show(s.now, "Spin %.0f", spins * 360.0);
    }
  } else {
    groundYaw_ = 0;
    groundSpinsShown_ = 0;
  }

  // Wheelie: rear wheels down, front ones up, moving forward.
  if (s.rearOnGround && !s.frontOnGround && s.forwardSpeed >= rules_.minWheelieSpeed) {
    wheelieSeconds_ += dt;
  } else {
    // Reached when the front wheels touch or the car slows; 1.5 s pays 225 points at the default
    // rate.
    if (wheelieSeconds_ >= rules_.minWheelieSeconds) {
      score_ += Points(wheelieSeconds_, rules_.pointsPerWheelieSecond);
      Show(s.now, "Wheelie %.1f s", wheelieSeconds_);
    }
    wheelieSeconds_ = 0;
  }
}

}  // namespace engine
