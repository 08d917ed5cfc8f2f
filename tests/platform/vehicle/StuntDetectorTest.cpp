// Stunts recognised from synthetic body motion.

#include <gtest/gtest.h>

#include <string>

#include "platform/vehicle/StuntDetector.h"

using namespace engine;

namespace {

// Feeds a StuntDetector made-up body motion at a fixed step and checks the text, score and time it
// reports. The Drive helper owns the detector and a running clock, so successive calls form one
// continuous ride and the score adds up across them. Air stunts and wheelies are settled when the
// wheels come back down, while ground spins pay during the motion.
constexpr float kStep = 0.02f;

struct Drive {
  StuntDetector d;
  double clock = 0;
  // Feeds `seconds` of identical steps.
  void For(float seconds, StuntSample s) {
    // Rounds to the nearest count; plain truncation could lose a step when the division lands just
    // under a whole number.
    int steps = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) {
      // The clock carries on between calls, so the time stamps keep rising through a ride.
      clock += kStep;
      s.seconds = kStep;
      s.now = clock;
      d.Update(s);
    }
  }
  static StuntSample Ground() { return {.frontOnGround = true, .rearOnGround = true, .forwardSpeed = 8}; }
  static StuntSample Air(Vec3 spin = {}, float yawRate = 0) {
    return {.localAngularVelocity = spin, .yawRate = yawRate, .forwardSpeed = 8};
  }
  std::string text() const { return std::string(d.text()); }
};

TEST(StuntDetector, AirTimeFlipsAndSpinsAreNamedAndScoredOnAnUprightLanding) {
  struct Case {
    const char* what;
    float air;
    Vec3 spin;      // body rates, rad/s
    float yawRate;  // rad/s
    const char* text;
    int score;
  };
  const float turn = 2 * kPi;
  // Air pays 100 per second, each flip 500 and a full spin 250. The front flip turns 1.5 / 1.2 =
  // 1.25 times, so one flip counts, while 0.7 of a turn pays for air alone. Flip or spin text
  // replaces the air text, though both are scored.
  const Case cases[] = {
      {"a hop is nothing", 0.3f, {}, 0, "", 0},
      {"plain air", 1.2f, {}, 0, "Air 1.2 s", 120},
      {"front flip", 1.5f, {turn / 1.2f, 0, 0}, 0, "Flip!", 150 + 500},
      {"barrel roll counts as a flip", 1.f, {0, 0, -turn}, 0, "Flip!", 100 + 500},
      {"double flip", 2.f, {turn, 0, 0}, 0, "Flip x2!", 200 + 1000},
      {"most of a flip is only air", 1.f, {0.7f * turn, 0, 0}, 0, "Air 1.0 s", 100},
      {"spin in the air", 1.f, {}, turn, "Spin 360", 100 + 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drive run;
    run.For(1, Drive::Ground());
    run.For(c.air, Drive::Air(c.spin, c.yawRate));
    EXPECT_EQ(run.d.text(), "") << "nothing is shown until the car lands";
    run.For(0.1f, Drive::Ground());
    EXPECT_EQ(run.text(), c.text);
    EXPECT_EQ(run.d.score(), c.score);
    if (c.score > 0) {
      // One second of ground comes first, and the stamp is the first step back on the wheels.
      EXPECT_NEAR(run.d.textTime(), 1 + c.air + kStep, 1e-3) << "stamped at touchdown";
    }
  }
}

TEST(StuntDetector, LandingOnTheRoofOrBeingResetPaysNothing) {
  Drive roof;
  roof.For(1.5f, Drive::Air({2 * kPi, 0, 0}));
  StuntSample upsideDown = Drive::Ground();
  // Wheels report contact, but the up vector points down, so the finished flip is forfeited.
  upsideDown.up = {0, -1, 0};
  roof.For(0.1f, upsideDown);
  EXPECT_EQ(roof.text(), "Wrecked!");
  EXPECT_EQ(roof.d.score(), 0);

  Drive reset;
  reset.For(1.5f, Drive::Air());
  // Without this, 1.5 s of air would pay 150 on landing.
  reset.d.Interrupt();
  reset.For(0.1f, Drive::Ground());
  EXPECT_EQ(reset.text(), "");
  EXPECT_EQ(reset.d.score(), 0);
}

TEST(StuntDetector, GroundSpinsCountEachFullTurnWhileTheyLast) {
  Drive run;
  StuntSample donut = Drive::Ground();
  donut.yawRate = -3;  // rad/s
  // A full turn is about 6.28 rad, and the negative rate shows that direction does not matter. At
  // 12.9 rad the second turn (12.57) is complete and adds another 250.
  run.For(2.2f, donut);  // 6.6 rad
  EXPECT_EQ(run.text(), "Spin 360");
  EXPECT_EQ(run.d.score(), 250);
  double first = run.d.textTime();
  run.For(2.1f, donut);  // 12.9 rad
  EXPECT_EQ(run.text(), "Spin 720");
  EXPECT_GT(run.d.textTime(), first);
  EXPECT_EQ(run.d.score(), 500);

  run.For(0.5f, Drive::Ground());  // stops spinning: the next spin starts from zero
  donut.yawRate = 3;
  // Only 3 rad, less than half a turn, so nothing is added.
  run.For(1.f, donut);
  EXPECT_EQ(run.d.score(), 500);
}

TEST(StuntDetector, WheelieIsScoredWhenTheFrontComesDown) {
  Drive run;
  StuntSample wheelie = Drive::Ground();
  wheelie.frontOnGround = false;
  run.For(0.6f, wheelie);
  run.For(0.1f, Drive::Ground());
  EXPECT_EQ(run.d.score(), 0) << "too short";
  // Pays 150 per second: 1.5 · 150 = 225. The earlier 0.6 s attempt is not added to it.
  run.For(1.5f, wheelie);
  EXPECT_EQ(run.text(), "");
  run.For(0.1f, Drive::Ground());
  EXPECT_EQ(run.text(), "Wheelie 1.5 s");
  EXPECT_EQ(run.d.score(), 225);

  wheelie.forwardSpeed = 0.5f;  // tipped up at a standstill is not a wheelie
  run.For(2.f, wheelie);
  run.For(0.1f, Drive::Ground());
  EXPECT_EQ(run.d.score(), 225);
}

}  // namespace
