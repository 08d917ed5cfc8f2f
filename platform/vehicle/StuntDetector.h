#pragma once
// Spots stunts from the body's motion: time in the air, flips over the nose
// or the side, spins about the vertical, and wheelies. Each finished stunt
// sets a short text for the HUD ("Air 1.2 s", "Flip!") and adds to a score.
// Fed once per physics step; allocates nothing.

#include <array>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

struct StuntSample {
  float seconds = 0;  // step length
  double now = 0;     // seconds since the level loaded, for the text's time stamp
  bool frontOnGround = false;  // any front wheel touches the ground
  bool rearOnGround = false;   // any rear wheel touches the ground
  Vec3 up{0, 1, 0};            // body up, world
  // rad/s: x about the body's right axis (nose over), z about its forward
  // axis (barrel roll); yawRate about the world vertical.
  Vec3 localAngularVelocity;
  float yawRate = 0;
  float forwardSpeed = 0;  // m/s
};

struct StuntRules {
  float minAirSeconds = 0.5f;      // shorter hops are not stunts
  float minWheelieSeconds = 1.0f;
  float minWheelieSpeed = 2.f;     // m/s
  float minSpinRate = 2.f;         // rad/s about the vertical for a ground spin
  float turnTolerance = 0.85f;     // rad short of a full turn that still counts
  float uprightCos = 0.5f;         // landing counts when body up · world up is above this
  int pointsPerAirSecond = 100;
  int pointsPerFlip = 500;
  int pointsPerSpin = 250;
  int pointsPerWheelieSecond = 150;
};

class StuntDetector {
 public:
  explicit StuntDetector(StuntRules rules = {}) : rules_(rules) {}

  void Update(const StuntSample& s);
  // Forgets a stunt in progress (after the car is reset); score and text stay.
  void Interrupt();

  std::string_view text() const { return {text_.data(), textLength_}; }
  double textTime() const { return textTime_; }  // when text() last changed, seconds since level load
  int score() const { return score_; }
  bool airborne() const { return inAir_; }
  float airSeconds() const { return airSeconds_; }

 private:
  void Land(const StuntSample& s);
  void Show(double now, const char* format, double value = 0);
  static int FullTurns(float radians, float tolerance);

  StuntRules rules_;
  bool inAir_ = false;
  float airSeconds_ = 0;
  float airPitch_ = 0, airRoll_ = 0, airYaw_ = 0;  // radians turned since take-off
  float groundYaw_ = 0;  // radians of the ground spin in progress
  int groundSpinsShown_ = 0;
  float wheelieSeconds_ = 0;
  int score_ = 0;
  std::array<char, 32> text_{};
  size_t textLength_ = 0;
  double textTime_ = 0;
};

}  // namespace engine
