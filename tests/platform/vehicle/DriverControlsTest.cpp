// Pedal resolution, steering presets, and what the keyboard and phone
// readers turn their inputs into.

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "platform/vehicle/KeyState.h"
#include "platform/vehicle/KeyboardVehicleInput.h"
#include "platform/vehicle/MobileControlSource.h"
#include "platform/vehicle/MobileVehicleInput.h"
#include "platform/vehicle/PedalResolver.h"
#include "platform/vehicle/SteeringPreset.h"

using namespace engine;

namespace {

// Checks the stages that turn driver input into commands: reading keys or on-screen controls,
// resolving two pedals into a drive direction, and spreading the steer over the wheels. The
// functions under test are static and take what they need as arguments, so previous values such as
// the last steer or the current direction are passed in by the caller. Two small stubs stand in
// for the keyboard and the phone controls. Bad numbers and out-of-range values are mixed in with
// the ordinary cases.
constexpr auto F = DriveDirection::Forward;
constexpr auto R = DriveDirection::Reverse;
constexpr auto N = DriveDirection::Neutral;

TEST(PedalResolver, BrakeBacksUpOnlyWhenSlowAndTheAcceleratorStopsAReversingCar) {
  struct Case {
    const char* what;
    float throttle, brake, speed;
    bool brakeIsReverse;
    DriveDirection now;
    PedalOutput want;
  };
  // Speed is negative when rolling backward, while drive is a magnitude whose sense comes from the
  // direction. With brakeIsReverse on, a brake of 0.6 at speed 0.9 becomes 0.6 of drive in
  // reverse, but at speed 5 the same pedal brakes. The accelerator mirrors this: at -3 in reverse
  // it brakes, at -0.5 it selects forward. In the last case NaN becomes 0 and a brake of 2 is held
  // at 1.
  const Case cases[] = {
      {"accelerate", 1, 0, 0, true, F, {1, 0, F}},
      {"brake while fast", 0, 1, 5, true, F, {0, 1, F}},
      {"brake at rest reverses", 0, 1, 0, true, F, {1, 0, R}},
      {"brake just under the change speed", 0, 0.6f, 0.9f, true, F, {0.6f, 0, R}},
      {"brake while rolling back", 0, 1, -2, true, F, {1, 0, R}},
      {"keep reversing at speed", 0, 1, -5, true, R, {1, 0, R}},
      {"coast in reverse", 0, 0, -3, true, R, {0, 0, R}},
      {"accelerator brakes a fast reverse", 1, 0, -3, true, R, {0, 1, R}},
      {"accelerator leaves reverse when slow", 0.7f, 0, -0.5f, true, R, {0.7f, 0, F}},
      {"accelerator in neutral selects forward", 1, 0, 0, true, N, {1, 0, F}},
      {"option off: brake only brakes", 0, 1, 0, false, F, {0, 1, F}},
      {"option off: a selected reverse stays", 1, 0, 0, false, R, {1, 0, R}},
      {"not a number reads as released", std::numeric_limits<float>::quiet_NaN(), 2, 0, false, F, {0, 1, F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Three floats in a row open the input: throttle, brake, speed. A swapped pair would still
    // compile.
    PedalOutput got = PedalResolver::Resolve({c.throttle, c.brake, c.speed, c.brakeIsReverse, c.now});
    EXPECT_FLOAT_EQ(got.drive, c.want.drive);
    EXPECT_FLOAT_EQ(got.brake, c.want.brake);
    EXPECT_EQ(got.direction, c.want.direction);
  }
}

TEST(SteeringPreset, EachPresetTurnsTheWheelsItShould) {
  // Negative x is the left side and positive z is the front. The two rear wheels differ only in
  // whether they steer.
  WheelSettings frontLeft{.position = {-0.8f, 0, 1.3f}, .steers = true};
  WheelSettings rearRight{.position = {0.8f, 0, -1.3f}};
  WheelSettings rearSteering{.position = {0.8f, 0, -1.3f}, .steers = true};
  struct Case {
    const char* what;
    int preset;
    const WheelSettings* wheel;
    WheelSteer want;
  };
  // Each result pairs an angle with a skid drive, from an angle of 20 and a steer of 0.5. Skid and
  // crab ignore the steers flag, so the fixed rear wheel takes part in both. Preset 0 is front and
  // 1 is skid; other numbers, negative ones included, read as crab.
  const Case cases[] = {
      {"front: steering wheel", 0, &frontLeft, {20, 0}},
      {"front: fixed wheel", 0, &rearRight, {0, 0}},
      {"front: rear steering wheel counters", 0, &rearSteering, {-20, 0}},
      {"skid: left side pushes when turning right", 1, &frontLeft, {0, 0.5f}},
      {"skid: right side pulls back", 1, &rearRight, {0, -0.5f}},
      {"crab: every wheel alike", 2, &rearRight, {20, 0}},
      {"crab: any other preset", 7, &frontLeft, {20, 0}},
      {"crab: negative preset", -1, &rearSteering, {20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WheelSteer got = SteeringPreset::ForWheel(SteeringPreset::ModeOf(c.preset), *c.wheel, 20, 0.5f);
    EXPECT_FLOAT_EQ(got.angle, c.want.angle);
    EXPECT_FLOAT_EQ(got.skidDrive, c.want.skidDrive);
  }
}

TEST(SteeringPreset, SwitcherCyclesThroughAllThree) {
  std::set<int> seen;
  int p = 0;
  for (int i = 0; i < 3; ++i) {
    seen.insert(p);
    p = SteeringPreset::Next(p);
  }
  EXPECT_EQ(p, 0);
  // Three distinct values and a return to the start prove a full cycle without fixing its order.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  // An unknown preset goes back to 0 instead of counting on from 9.
  EXPECT_EQ(SteeringPreset::Next(9), 0);
}

// A keyboard whose held keys are set directly by the test.
struct Keys : KeyState {
  std::set<VehicleKey> down;
  bool IsDown(VehicleKey k) const override { return down.count(k) > 0; }
};

TEST(KeyboardVehicleInput, KeysBecomePedalsAndASteerThatRampsAndRecentres) {
  Keys keys;
  keys.down = {VehicleKey::Up, VehicleKey::Right, VehicleKey::Shift};
  // The arguments after the keys are the previous steer, the ramp rate, the recentring rate and
  // the step. One step from 0 gives 4 · 0.1 = 0.4.
  VehicleInput in = KeyboardVehicleInput::Read(keys, 0, 4, 8, 0.1f);
  EXPECT_EQ(in.throttle, 1);
  EXPECT_EQ(in.brake, 0);
  EXPECT_TRUE(in.boost);
  EXPECT_NEAR(in.steer, 0.4f, 1e-5) << "ramps toward the held key";
  EXPECT_EQ(in.yaw, 1);
  EXPECT_EQ(in.pitch, -1) << "up tips the nose down in the air";
  // Unclamped, this would reach 0.9 + 0.4 = 1.3.
  EXPECT_FLOAT_EQ(KeyboardVehicleInput::Read(keys, 0.9f, 4, 8, 0.1f).steer, 1) << "stops at full lock";

  keys.down = {VehicleKey::Down, VehicleKey::Space};
  in = KeyboardVehicleInput::Read(keys, 0.5f, 4, 8, 0.05f);
  EXPECT_EQ(in.throttle, 0);
  EXPECT_EQ(in.brake, 1);
  EXPECT_EQ(in.handbrake, 1);
  EXPECT_FALSE(in.boost);
  // With no steering key held, 0.5 - 8 · 0.05 = 0.1.
  EXPECT_NEAR(in.steer, 0.1f, 1e-5) << "recentres at the faster rate";

  keys.down = {VehicleKey::Left, VehicleKey::Right};
  EXPECT_EQ(KeyboardVehicleInput::Read(keys, 0, 4, 8, 0.1f).steer, 0) << "both keys cancel";
}

// On-screen controls backed by plain fields, which may hold values outside the normal range.
struct Controls : MobileControlSource {
  float a = 0, b = 0, s = 0, e = 0;
  bool boosting = false, tilt = false;
  float throttleInput() const override { return a; }
  float brakeInput() const override { return b; }
  float steerInput() const override { return s; }
  float handbrakeInput() const override { return e; }
  bool boostInput() const override { return boosting; }
  bool tiltSteering() const override { return tilt; }
};

TEST(MobileVehicleInput, CopiesTheOnScreenControlsOrSteersByTilt) {
  Controls c;
  c.a = 0.8f;
  c.b = 3;  // out of range from a sloppy control: clamped
  c.s = -0.4f;
  c.e = 1;
  c.boosting = true;
  // Factors differ in size or sign, so a mix-up between them shows in the results.
  TiltFactors f{.steer = 2, .change = 3, .yaw = 1, .pitch = -1};
  VehicleInput in = MobileVehicleInput::Read(c, {0.3f, 0, 0.2f}, {0, 0, 0}, f);
  EXPECT_FLOAT_EQ(in.throttle, 0.8f);
  EXPECT_FLOAT_EQ(in.brake, 1);
  EXPECT_FLOAT_EQ(in.steer, -0.4f) << "tilt is ignored unless chosen";
  EXPECT_FLOAT_EQ(in.handbrake, 1);
  EXPECT_TRUE(in.boost);
  // Stays 0 although the reading has 0.2 on z, since tilt is off.
  EXPECT_FLOAT_EQ(in.pitch, 0);

  c.tilt = true;
  struct Case { Vec3 now, before; float steer, yaw, pitch; };
  // Steer is x · 2 plus the change in x · 3. A steady 0.1 gives 0.2, and a jump from 0 to 0.1
  // gives 0.2 + 0.3 = 0.5. The change counts for steer only: in the first case z also moves, yet
  // pitch is just 0.2 · -1. An infinite reading zeroes all three axes instead of being clamped to
  // full lock.
  for (Case k : {Case{{0.1f, 0, 0.2f}, {0.1f, 0, 0}, 0.2f, 0.1f, -0.2f},     // steady lean
                 Case{{0.1f, 0, 0}, {0.f, 0, 0}, 0.5f, 0.1f, 0.f},           // a flick adds the change
                 Case{{-0.1f, 0, 0}, {0.f, 0, 0}, -0.5f, -0.1f, 0.f},
                 Case{{0.6f, 0, 1.5f}, {0.6f, 0, 0}, 1.f, 0.6f, -1.f},       // clamped to full lock
                 Case{{std::numeric_limits<float>::infinity(), 0, 0}, {}, 0, 0, 0}}) {
    in = MobileVehicleInput::Read(c, k.now, k.before, f);
    EXPECT_NEAR(in.steer, k.steer, 1e-5) << k.now.x;
    EXPECT_NEAR(in.yaw, k.yaw, 1e-5) << k.now.x;
    EXPECT_NEAR(in.pitch, k.pitch, 1e-5) << k.now.z;
    EXPECT_FLOAT_EQ(in.throttle, 0.8f) << "pedals still come from the screen";
  }
}

}  // namespace
