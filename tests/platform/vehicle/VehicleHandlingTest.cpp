// How the car drives on flat ground: starts, stops, reverses, turns, stays
// under its top speed, and differs with its settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/vehicle/ContinuouslyVariableTransmission.h"
#include "tests/platform/vehicle/VehicleTrack.h"

using namespace engine;
using vehicle_test::Report;
using vehicle_test::VehicleTrack;

namespace {

// Seconds from rest to `speed` at full throttle, or the limit.
double TimeTo(VehicleTrack& t, float speed, double limit = 20) {
  // The input stays set after this returns, so a caller that wants the pedal up must send new
  // input. If the speed is never reached the result is about `limit`, which fails any tighter
  // bound on the time.
  t.controller->SetInput({.throttle = 1});
  return t.RunUntil([&] { return t.controller->speed() >= speed; }, limit);
}

TEST(VehicleHandling, FullThrottleCreepsOffThenPullsForwardAlongPlusZ) {
  VehicleTrack t;
  Vec3 start = t.position();
  EXPECT_EQ(t.controller->wheelsOnGround(), 4);
  EXPECT_LT(t.controller->speed(), 0.05f) << "a parked car stays put";

  t.Drive(1, 0, 0, 0.2);
  float early = t.controller->speed();
  EXPECT_GT(early, 0.05f);
  EXPECT_LT(early, 0.6f) << "the soft start: no jump off the line";

  float last = early;
  bool neverSlowed = true;
  for (int i = 0; i < 28; ++i) {  // the rest of three seconds, a tenth at a time
    t.Seconds(0.1);
    // The &= latches: one drop of more than 0.05 m/s within a tenth of a second fails the test,
    // even if the car recovers later.
    neverSlowed &= t.controller->speed() >= last - 0.05f;
    last = t.controller->speed();
  }
  EXPECT_TRUE(neverSlowed) << "speed builds without surges or stalls";
  EXPECT_GT(last, 6.f);
  EXPECT_LT(last, t.controller->settings().topSpeed);
  Vec3 moved = t.position() - start;
  EXPECT_GT(moved.z, 8.f);
  EXPECT_LT(std::fabs(moved.x), 0.3f) << "straight ahead with the wheel straight";
  EXPECT_LT(std::fabs(t.heading()), 2.f);
  EXPECT_NEAR(t.controller->forwardSpeed(), t.controller->speed(), 0.2f);

  EXPECT_GT(t.controller->rpm(), t.controller->settings().idleRpm);
  EXPECT_GT(t.controller->targetPitch(), 0.f);
  EXPECT_GE(t.controller->gear(), Transmission::kFirst);
  Report("speed after 3 s full throttle", last, "m/s");

  // A second car, because the first is already moving and TimeTo is meant to count from rest.
  VehicleTrack fresh;
  Report("0 -> 5 m/s", TimeTo(fresh, 5), "s");
}

TEST(VehicleHandling, BrakeStopsFromFiveMetresPerSecondWithinAFewMetresAndStraight) {
  VehicleTrack t;
  // With this on, a brake held at rest selects reverse, as the next test shows. Here the pedal has
  // to go on being just a brake.
  t.controller->brakeIsReverse = false;
  TimeTo(t, 5);
  Vec3 from = t.position();
  float headingBefore = t.heading();
  // Replaces the full throttle that TimeTo left on.
  t.controller->SetInput({.brake = 1});
  double seconds = t.RunUntil([&] { return t.controller->speed() < 0.05f; }, 5);
  float distance = Distance(t.position(), from);
  EXPECT_LT(seconds, 2.0);
  // By v²/2d from 5 m/s, 3 m asks for an average of at least about 4.2 m/s², and the 0.8 m below
  // allows at most about 15.6.
  EXPECT_LT(distance, 3.f);
  EXPECT_GT(distance, 0.8f) << "a real stop takes some road, it does not hit a wall";
  EXPECT_LT(std::fabs(t.heading() - headingBefore), 2.f) << "no slewing under braking";
  Report("stop from 5 m/s", distance, "m");

  t.Drive(0, 1, 0, 2);
  EXPECT_LT(Distance(t.position(), from), distance + 0.05f) << "the brake holds; it does not back up";

  t.Drive(0, 0, 0, 2);
  EXPECT_LT(t.controller->speed(), 0.05f) << "released, a stopped car stays stopped";
}

TEST(VehicleHandling, BrakeAtRestBacksUpWhenBrakeIsReverse) {
  VehicleTrack t;
  Vec3 start = t.position();
  t.Drive(0, 1, 0, 2);
  EXPECT_EQ(t.controller->gear(), Transmission::kReverse);
  EXPECT_LT(t.controller->forwardSpeed(), -1.f);
  EXPECT_LT(t.position().z - start.z, -1.5f);
  EXPECT_LE(t.controller->speed(), t.controller->settings().reverseTopSpeed + 0.1f);

  // The accelerator first stops the reversing car, then drives forward.
  t.Drive(1, 0, 0, 3);
  EXPECT_GE(t.controller->gear(), Transmission::kFirst);
  EXPECT_GT(t.controller->forwardSpeed(), 1.f);
}

TEST(VehicleHandling, FullLockAtParkingSpeedTurnsAboutFiveMetres) {
  VehicleTrack t;
  float startHeading = t.heading();
  Vec3 last = t.position();
  double path = 0;
  float turned = 0;
  // Hold about 3 m/s with full left lock until the car has turned a quarter.
  t.RunUntil([&] {
    // Throttle in proportion to the missing speed: full at 1 m/s or less, 0.25 at 2.5 m/s, none
    // from 3 m/s up, where the car coasts down without braking.
    float throttle = std::clamp((3.f - t.controller->speed()) * 0.5f, 0.f, 1.f);
    t.controller->SetInput({.throttle = throttle, .steer = -1});
    // Adds up the short straight moves between steps to get the length of the curve. The first
    // call comes before any step and adds nothing.
    path += Distance(t.position(), last);
    last = t.position();
    // heading() falls in a left turn, so this grows. heading() jumps at 180 degrees; stopping just
    // past 90 keeps well clear of that.
    turned = startHeading - t.heading();
    return turned > 90;
  }, 15);
  EXPECT_GT(turned, 90) << "full left turns the nose left";
  EXPECT_LT(path, 11.0) << "a quarter turn within a short distance";
  // Arc length over angle in radians: a quarter turn is 1.571, so a path of 7.85 m means a 5 m
  // radius, and the 11 m limit above matches the 7 m one below.
  double radius = path / (turned * kDeg2Rad);
  EXPECT_GT(radius, 3.0);
  EXPECT_LT(radius, 7.0);
  Report("turning radius at ~3 m/s", radius, "m");
}

TEST(VehicleHandling, SpeedStaysUnderTopSpeedAndBoostAddsOnlyItsMargin) {
  VehicleSettings s;
  s.topSpeed = 14;
  s.boostSpeedMargin = 5;
  s.boostMaximum = 20;
  VehicleTrack t(s);
  float most = 0;
  t.controller->SetInput({.throttle = 1});
  // The condition never comes true, so this runs the full 12 s and serves to sample the speed at
  // each step. The peak is judged, not just the final speed.
  t.RunUntil([&] { most = std::max(most, t.controller->speed()); return false; }, 12);
  EXPECT_GT(most, 13.f) << "it does get there";
  EXPECT_LE(most, 14.f + 0.1f);

  t.controller->SetInput({.throttle = 1, .boost = true});
  // Cleared so that the peak belongs to the boosted run alone; the slowing check at the end
  // compares against it.
  most = 0;
  t.RunUntil([&] { most = std::max(most, t.controller->speed()); return false; }, 8);
  EXPECT_TRUE(t.controller->boosting());
  EXPECT_GT(most, 16.f) << "boost pushes past the normal top speed";
  EXPECT_LE(most, 14.f + 5.f + 0.1f);
  // A full 20, less 8 s of use, leaves 12.
  EXPECT_NEAR(t.controller->boostAmount(), 12.f, 0.2f) << "drained one per second of use";

  // Boost gone, pedal still down: no more push, so drag and rolling
  // resistance bring it back toward the top speed.
  t.controller->SetBoostAmount(0);
  float previous = t.controller->speed();
  bool slowing = true;
  t.RunUntil([&] {
    slowing &= t.controller->speed() <= previous + 0.01f;
    previous = t.controller->speed();
    return false;
  }, 3);
  EXPECT_FALSE(t.controller->boosting());
  EXPECT_TRUE(slowing);
  EXPECT_LT(t.controller->speed(), most - 0.5f);
}

TEST(VehicleHandling, HeavierWeakerCarAcceleratesMeasurablySlower) {
  VehicleSettings truck;
  truck.mass = 2200;
  truck.peakTorque = 120;
  truck.maxPower = 45000;
  // The track gives settings.mass to the Rigidbody as well as the settings to the controller, so
  // the truck really is heavier in the physics.
  VehicleTrack quick, slow(truck);
  double a = TimeTo(quick, 8), b = TimeTo(slow, 8);
  EXPECT_LT(a * 1.3, b);
  Report("0 -> 8 m/s, default car", a, "s");
  Report("0 -> 8 m/s, heavy car", b, "s");
}

TEST(VehicleHandling, BeltBoxCarHoldsTheEngineAtItsRevsAsTheRatioFalls) {
  VehicleSettings s;
  s.transmission = TransmissionKind::Continuous;
  VehicleTrack t(s);
  ContinuouslyVariableTransmission* cvt = t.controller->continuousTransmission();
  ASSERT_NE(cvt, nullptr);
  // A car has one kind of gearbox, and the accessor for the other kind returns null.
  EXPECT_EQ(t.controller->steppedTransmission(), nullptr);
  EXPECT_FLOAT_EQ(cvt->beltRatio(), s.cvtLowRatio);
  double seconds = TimeTo(t, 24);
  EXPECT_LT(seconds, 12.0);
  // At 24 m/s the ratio must have dropped by over a fifth yet still be short of its high end. In
  // between, the belt can still trade ratio for speed, which is what holds the revs.
  EXPECT_LT(cvt->beltRatio(), s.cvtLowRatio * 0.8f);
  EXPECT_GT(cvt->beltRatio(), s.cvtHighRatio);
  EXPECT_NEAR(t.controller->rpm(), s.cvtFullThrottleRpm, 400) << "no shifting: the revs stay put";
  EXPECT_EQ(t.controller->gear(), Transmission::kFirst);
}

}  // namespace
