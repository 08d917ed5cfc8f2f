// Gearboxes, the engine model and the boost tank.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Math.h"
#include "platform/vehicle/BoostTank.h"
#include "platform/vehicle/ContinuouslyVariableTransmission.h"
#include "platform/vehicle/Motor.h"
#include "platform/vehicle/SteppedTransmission.h"

using namespace engine;

namespace {

// Checks the chain from wheel speed to engine torque, plus the boost supply. Two gearboxes behind
// the same Transmission interface are run at steady wheel speeds: one picks from fixed gears, the
// other slides a ratio continuously. The motor is then fed a wheel speed and ratio directly,
// without a gearbox, so its rpm, sound pitch and torque can be worked out by hand. Time enters
// only through the step passed to each update, so shifts, ramps and draining depend on how many
// steps a test runs.
constexpr float kStep = 0.02f;

// Overall ratios are gear times final drive: 6, 4 and 2 forward, and 7 in reverse. The engine
// speeds in the shifting tests come from these.
SteppedTransmissionSettings ThreeGears() {
  SteppedTransmissionSettings s;
  s.forwardRatios = {3.f, 2.f, 1.f};
  s.reverseRatio = 3.5f;
  s.finalDrive = 2.f;
  s.shiftUpRpm = 5000;
  s.shiftDownRpm = 2000;
  s.minSecondsBetweenShifts = 0.3f;
  return s;
}

// Runs the box for `seconds` at a steady wheel speed.
void Hold(Transmission& t, float wheelRpm, float seconds) {
  // The pedal is held at full for the whole time.
  for (float s = 0; s < seconds; s += kStep) t.Update(wheelRpm, 1, kStep);
}

TEST(SteppedTransmission, SlotsGiveSignedRatiosAndRefuseUnknownGears) {
  SteppedTransmission t(ThreeGears());
  EXPECT_EQ(t.gear(), Transmission::kNeutral);
  EXPECT_EQ(t.ratio(), 0);
  struct Case { int slot; float ratio; DriveDirection dir; };
  // Slot 0 is reverse, 1 is neutral and forward gears start at 2, so slot 4 is third gear: 1 · 2 =
  // 2. The sign of the ratio carries the direction.
  for (Case c : {Case{0, -7.f, DriveDirection::Reverse}, Case{1, 0.f, DriveDirection::Neutral},
                 Case{2, 6.f, DriveDirection::Forward}, Case{4, 2.f, DriveDirection::Forward}}) {
    SCOPED_TRACE(c.slot);
    ASSERT_TRUE(t.SetGear(c.slot));
    EXPECT_EQ(t.gear(), c.slot);
    EXPECT_FLOAT_EQ(t.ratio(), c.ratio);
    EXPECT_EQ(t.direction(), c.dir);
  }
  // A refused slot returns false and leaves the current gear engaged.
  EXPECT_FALSE(t.SetGear(5));
  EXPECT_FALSE(t.SetGear(-1));
  EXPECT_EQ(t.gear(), 4);
  t.ShiftUp();  // already top
  EXPECT_EQ(t.gear(), 4);
}

TEST(SteppedTransmission, DirectionKeepsTheForwardGearItIsIn) {
  SteppedTransmission t(ThreeGears());
  t.SetDirection(DriveDirection::Forward);
  EXPECT_EQ(t.gear(), Transmission::kFirst);
  t.SetGear(3);
  // Asking for the direction already in use must not drop the car back to first. Coming from
  // reverse does start in first, as the last lines check.
  t.SetDirection(DriveDirection::Forward);
  EXPECT_EQ(t.gear(), 3);
  t.SetDirection(DriveDirection::Reverse);
  EXPECT_EQ(t.gear(), Transmission::kReverse);
  t.SetDirection(DriveDirection::Forward);
  EXPECT_EQ(t.gear(), Transmission::kFirst);
}

TEST(SteppedTransmission, AutomaticShiftsUpWithRpmAndDownWhenSlowing) {
  SteppedTransmission t(ThreeGears());
  // Selecting first gear starts the 0.3 s gap too, which is why the first 0.1 s below brings no
  // shift.
  t.SetDirection(DriveDirection::Forward);
  // First gear is 6:1 overall; 900 wheel rpm is 5400 engine rpm, past the up point.
  Hold(t, 900, 0.1f);
  EXPECT_EQ(t.gear(), 2) << "no shift before the minimum gap since the last one";
  Hold(t, 900, 0.4f);
  EXPECT_EQ(t.gear(), 3);
  Hold(t, 900, 1.f);
  EXPECT_EQ(t.gear(), 3) << "second gear turns 3600 rpm: inside the band, stays";
  // Second gear turns 1400 · 4 = 5600 rpm, past the up point; third then turns 2800 and stays.
  Hold(t, 1400, 1.f);
  EXPECT_EQ(t.gear(), 4);
  // Third, second and first give 400, 800 and 1200 rpm, all below the down point of 2000. The box
  // steps down twice and then stops at first instead of falling into neutral.
  Hold(t, 200, 2.f);
  EXPECT_EQ(t.gear(), 2) << "slowing down walks back to first";
  Hold(t, -900, 0.5f);
  EXPECT_EQ(t.gear(), 3) << "wheel direction does not matter to the shift points";
}

TEST(SteppedTransmission, DoesNotShiftWhenManualReversingOrIntoAGearOutsideTheBand) {
  SteppedTransmission manual(ThreeGears());
  manual.automatic = false;
  manual.SetGear(2);
  // First gear would turn 12000 rpm here, far past the up point, so only the automatic flag
  // prevents the shift.
  Hold(manual, 2000, 2.f);
  EXPECT_EQ(manual.gear(), 2);

  SteppedTransmission rev(ThreeGears());
  rev.SetGear(Transmission::kReverse);
  Hold(rev, 2000, 2.f);
  EXPECT_EQ(rev.gear(), Transmission::kReverse);

  // Second gear would land at 1000 rpm, below the down point: shifting would hunt.
  SteppedTransmissionSettings wide = ThreeGears();
  // Second gear is 0.5 · 2 = 1 overall. At 900 wheel rpm first gear is past the up point with
  // 5400, but second would turn only 900 against a down point of 2000.
  wide.forwardRatios = {3.f, 0.5f};
  SteppedTransmission t(wide);
  t.SetDirection(DriveDirection::Forward);
  Hold(t, 900, 2.f);
  EXPECT_EQ(t.gear(), 2);
}

TEST(ContinuouslyVariableTransmission, RatioSlidesTowardTheEngineSpeedThePedalAsksFor) {
  ContinuouslyVariableTransmissionSettings s;
  s.lowRatio = 3;
  s.highRatio = 0.5f;
  s.finalDrive = 2;
  s.idleRpm = 1000;
  s.fullThrottleRpm = 5000;
  s.ratioRate = 1;
  s.reverseRatio = 2.5f;
  ContinuouslyVariableTransmission t(s);
  t.SetDirection(DriveDirection::Forward);
  EXPECT_EQ(t.gear(), Transmission::kFirst);
  EXPECT_FLOAT_EQ(t.ratio(), 6);  // low belt ratio at rest

  // 2500 wheel rpm at full pedal wants 5000 / (2500 · 2) = 1.0 belt ratio.
  t.Update(2500, 1, 0.5f);
  EXPECT_NEAR(t.beltRatio(), 2.5f, 1e-4) << "moves at most ratioRate per second";
  Hold(t, 2500, 3);
  EXPECT_NEAR(t.beltRatio(), 1.f, 1e-3);
  EXPECT_NEAR(t.ratio(), 2.f, 1e-3);
  // The wanted ratio would be 5000 / 200000 = 0.025, which is held at the high limit.
  Hold(t, 100000, 5);
  EXPECT_NEAR(t.beltRatio(), 0.5f, 1e-4) << "never past the high limit";
  // With the wheels stopped there is no speed to divide by, so the ratio must settle at the low
  // limit. The way back from 0.5 to 3 takes 2.5 s.
  Hold(t, 0, 5);
  EXPECT_NEAR(t.beltRatio(), 3.f, 1e-4) << "back to low at a standstill";

  t.SetDirection(DriveDirection::Reverse);
  EXPECT_EQ(t.gear(), Transmission::kReverse);
  // Reverse uses its own fixed ratio, 2.5 · 2, whatever the belt is doing.
  EXPECT_FLOAT_EQ(t.ratio(), -5);
  t.SetDirection(DriveDirection::Neutral);
  EXPECT_EQ(t.ratio(), 0);
}

MotorSettings TestMotor() {
  MotorSettings m;
  m.idleRpm = 1000;
  m.maxRpm = 6000;
  m.peakTorque = 200;
  // Power is torque times angular speed: 200 · 3000 · 2π / 60 ≈ 62832. Torque is therefore flat up
  // to 3000 rpm and falls off above it.
  m.maxPower = 62832;  // 200 N·m at 3000 rpm
  m.limiterBand = 500;
  m.pitchRate = 1;
  return m;
}

TEST(Motor, RpmFollowsTheWheelsThroughTheRatioWithinIdleAndMax) {
  struct Case { float wheelRpm, ratio, rpm; };
  // Engine speed is the size of wheel speed times ratio, held between 1000 and 6000. The signs of
  // both are dropped, so reversing gives the same rpm.
  for (Case c : {Case{100, 10, 1000}, Case{300, 10, 3000}, Case{-300, 10, 3000}, Case{300, -10, 3000},
                 Case{1000, 10, 6000}, Case{0, 10, 1000}}) {
    SCOPED_TRACE(testing::Message() << c.wheelRpm << " x " << c.ratio);
    Motor m(TestMotor());
    m.Update(c.wheelRpm, c.ratio, 0, true, kStep);
    EXPECT_FLOAT_EQ(m.rpm(), c.rpm);
  }
}

TEST(Motor, RevsFreelyWithThePedalWhenNothingHoldsIt) {
  Motor m(TestMotor());
  // A ratio of 0 uncouples the wheels. The rpm climbs from idle by 500 in 0.1 s.
  m.Update(300, 0, 1, true, 0.1f);  // neutral: the wheels do not turn it
  EXPECT_NEAR(m.rpm(), 1500, 1) << "limited by the free-rev rate";
  // The false flag uncouples the wheels even with a gear engaged, otherwise 300 · 10 would hold
  // the engine at 3000.
  for (int i = 0; i < 100; ++i) m.Update(300, 10, 1, false, kStep);  // airborne
  EXPECT_FLOAT_EQ(m.rpm(), 6000);
  for (int i = 0; i < 100; ++i) m.Update(0, 0, 0, false, kStep);
  EXPECT_FLOAT_EQ(m.rpm(), 1000);
}

TEST(Motor, PitchMapsIdleToMaxAndTheHeardPitchLags) {
  Motor m(TestMotor());
  // Pitch is (rpm - 1000) / 5000, clamped to 0..1; 3500 gives 0.5.
  for (auto [rpm, pitch] : {std::pair{500.f, 0.f}, {1000.f, 0.f}, {3500.f, 0.5f}, {6000.f, 1.f}, {9000.f, 1.f}})
    EXPECT_FLOAT_EQ(m.PitchOf(rpm), pitch) << rpm;

  m.Update(600, 10, 1, true, 0.25f);  // 6000 rpm
  EXPECT_FLOAT_EQ(m.targetPitch(), 1);
  // The target jumps at once, but the heard pitch moves by pitchRate · seconds, here 1 · 0.25.
  EXPECT_NEAR(m.pitch(), 0.25f, 1e-5);
  m.Update(600, 10, 1, true, 1);
  EXPECT_FLOAT_EQ(m.pitch(), 1);
  m.Update(100, 10, 1, true, 0.5f);  // back to idle
  EXPECT_NEAR(m.pitch(), 0.5f, 1e-5);
}

TEST(Motor, TorqueIsFlatThenPowerLimitedThenCutAtTheLimiter) {
  struct Case { float rpm, throttle, torque; };
  // At 4000 rpm the power limit leaves 150, and half throttle halves that. The limiter band runs
  // from 5500 to 6000, so 5750 is halfway and keeps half of the power-limited torque.
  for (Case c : {Case{1500, 1, 200}, Case{3000, 1, 200}, Case{4000, 1, 150}, Case{4000, 0.5f, 75},
                 Case{5750, 1, 0.5f * 62832 / (5750 * 2 * kPi / 60)}, Case{6000, 1, 0}, Case{4000, 0, 0}}) {
    SCOPED_TRACE(c.rpm);
    Motor m(TestMotor());
    m.Update(c.rpm / 10, 10, c.throttle, true, kStep);
    EXPECT_NEAR(m.Torque(c.throttle), c.torque, 0.05f);
  }
  Motor overrun(TestMotor());
  // The reported rpm is capped at 6000, where torque is already zero, so the excess wheel speed
  // cannot bring any push back.
  overrun.Update(900, 10, 1, true, kStep);  // the wheels would turn it at 9000
  EXPECT_EQ(overrun.Torque(1), 0) << "a car running downhill in low gear gets no more push";
}

TEST(BoostTank, DrainsWhileUsedAndClampsWhatTheGameSets) {
  // Holds 2 and drains 1 per second of use.
  BoostTank tank(2, 1);
  EXPECT_FLOAT_EQ(tank.amount(), 2);
  EXPECT_FALSE(tank.Use(false, 1));
  EXPECT_FLOAT_EQ(tank.amount(), 2);
  EXPECT_TRUE(tank.Use(true, 0.5f));
  EXPECT_TRUE(tank.active());
  EXPECT_FLOAT_EQ(tank.amount(), 1.5f);
  // Asking for more than is left still counts as boosting for this step, and the amount stops at
  // 0. The next call is the first to be refused.
  EXPECT_TRUE(tank.Use(true, 5));
  EXPECT_FLOAT_EQ(tank.amount(), 0);
  EXPECT_FALSE(tank.Use(true, kStep)) << "empty gives nothing";
  EXPECT_FALSE(tank.active());

  for (auto [set, got] : {std::pair{1.f, 1.f}, {7.f, 2.f}, {-3.f, 0.f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.f}}) {
    tank.SetAmount(set);
    EXPECT_FLOAT_EQ(tank.amount(), got) << set;
  }
  tank.SetAmount(2);
  // Lowering the maximum trims what is already in the tank.
  tank.SetMaximum(1);
  EXPECT_FLOAT_EQ(tank.amount(), 1);
}

}  // namespace
