// What the drive logic asks of each wheel and of the body in situations the
// handling tests do not reach cheaply.

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/vehicle/DriveModel.h"

using namespace engine;

namespace {

// Drives a DriveModel step by step and inspects the commands it writes for four wheels and the
// body. A Rig holds the settings, the model and its latest output, and its Run method repeats
// steps at a velocity the test fixes, so the commands never feed back into the motion. The table
// test covers pedal, handbrake and steering combinations through one check function per case. The
// other two look at body rotation: air control with the wheels up, and the assist in a slide.
constexpr float kStep = 0.02f;

struct Rig {
  // Declared before the model, which is constructed from it; members are initialised in
  // declaration order.
  VehicleSettings s;  // default car: wheels 0, 1 front (steer), 2, 3 rear (driven); 0 and 2 on the left
  DriveModel model{s};
  std::array<WheelCommand, 4> wheels{};
  std::array<bool, 4> grounded{true, true, true, true};
  BodyCommand body;
  // Steps for `seconds` at a fixed body velocity.
  void Run(const VehicleInput& in, const DriveOptions& o, Vec3 velocity, float seconds = 0.5f) {
    // The empty third field is the angular velocity, so Run describes a body that is not turning.
    // Tests that need a spin call Step themselves.
    DriveState st{kStep, velocity, {}, grounded};
    // Each step overwrites the commands, so the checks see the last step only. A duration equal to
    // kStep gives exactly one step.
    for (float t = 0; t < seconds; t += kStep) body = model.Step(in, o, st, wheels);
  }
};

TEST(DriveModel, WheelCommandsForTheAwkwardCases) {
  const DriveOptions noReverse{.brakeIsReverse = false};
  struct Case {
    const char* what;
    VehicleInput in;
    DriveOptions options;
    float speed;  // m/s forward
    // Gets the whole rig, so a check can compare commands with the settings as well as with each
    // other.
    std::function<void(const Rig&)> check;
  };
  const Case cases[] = {
      {"both pedals: the brake wins", {.throttle = 1, .brake = 1}, noReverse, 5,
       [](const Rig& r) {
         for (const WheelCommand& w : r.wheels) {
           EXPECT_EQ(w.driveForce, 0);
           EXPECT_GT(w.brakeForce, 0);
         }
       }},
      {"parked with no pedal: held by the brakes", {}, {}, 0,
       [](const Rig& r) {
         // With no speed and no pedal the model brakes by itself, which keeps a parked car from
         // creeping.
         for (const WheelCommand& w : r.wheels) EXPECT_GT(w.brakeForce, 0);
       }},
      {"rolling with no pedal: free", {}, {}, 5,
       [](const Rig& r) {
         for (const WheelCommand& w : r.wheels) EXPECT_EQ(w.brakeForce, 0);
         // The slowing comes as a velocity change on the body, not as brake force on the wheels.
         EXPECT_LT(r.body.velocityChange.z, 0) << "rolling resistance and engine braking";
       }},
      {"handbrake: rear wheels lock and lose grip, even on the throttle", {.throttle = 1, .handbrake = 1}, {}, 8,
       [](const Rig& r) {
         for (int i : {2, 3}) {
           EXPECT_GT(r.wheels[i].brakeForce, 0);
           EXPECT_EQ(r.wheels[i].driveForce, 0);
           EXPECT_LT(r.wheels[i].gripScale, 1);
         }
         // The front wheels stay unbraked under the handbrake.
         EXPECT_EQ(r.wheels[0].brakeForce, 0);
       }},
      {"at top speed the engine stops pushing", {.throttle = 1}, {}, 33,
       [](const Rig& r) {
         for (const WheelCommand& w : r.wheels) EXPECT_EQ(w.driveForce, 0);
       }},
      {"rear drive", {.throttle = 1}, {}, 3,
       [](const Rig& r) {
         EXPECT_EQ(r.wheels[0].driveForce, 0);
         EXPECT_GT(r.wheels[2].driveForce, 0);
         EXPECT_FLOAT_EQ(r.wheels[2].driveForce, r.wheels[3].driveForce);
       }},
      {"skid at rest: the sides push against each other", {.steer = 1}, {.steeringPreset = 1}, 0,
       [](const Rig& r) {
         // Steering right pushes the left side forward and the right side back, with the wheels
         // themselves kept straight.
         EXPECT_GT(r.wheels[0].driveForce, 0);
         EXPECT_LT(r.wheels[1].driveForce, 0);
         EXPECT_EQ(r.wheels[0].steerAngle, 0);
         EXPECT_EQ(r.wheels[0].brakeForce, 0) << "not held while turning on the spot";
       }},
      {"crab: every wheel turns alike and drives", {.throttle = 1, .steer = 1}, {.steeringPreset = 2}, 2,
       [](const Rig& r) {
         for (const WheelCommand& w : r.wheels) {
           EXPECT_FLOAT_EQ(w.steerAngle, r.wheels[0].steerAngle);
           // Includes the front wheels, which get no drive in the rear drive case above.
           EXPECT_GT(w.driveForce, 0);
         }
         EXPECT_GT(r.wheels[0].steerAngle, 20);
       }},
      {"full lock shrinks with speed", {.steer = -1}, {}, 30,
       [](const Rig& r) {
         EXPECT_LT(r.wheels[0].steerAngle, 0);
         // Steering left is negative, so the limit is a lower bound here; the 0.01 allows for
         // rounding.
         EXPECT_GT(r.wheels[0].steerAngle, -r.s.highSpeedSteerAngle - 0.01f);
         EXPECT_EQ(r.wheels[2].steerAngle, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case, so no state built up in the model carries over to the next.
    Rig r;
    r.Run(c.in, c.options, {0, 0, c.speed});
    c.check(r);
  }
}

TEST(DriveModel, AirControlOnlyWithEveryWheelOffTheGround) {
  Rig r;
  const VehicleInput in{.yaw = 1, .pitch = 1};
  r.Run(in, {}, {0, 0, 10}, kStep);
  EXPECT_EQ(r.body.angularVelocityChange.x, 0);
  EXPECT_EQ(r.body.angularVelocityChange.y, 0);
  // Value-initialising the array clears all four contacts to false.
  r.grounded = {};
  r.Run(in, {}, {0, 0, 10}, kStep);
  EXPECT_LT(r.body.angularVelocityChange.x, 0) << "pitch up lifts the nose";
  // One step of 0.02 s may add only that share of the yaw rate.
  EXPECT_NEAR(r.body.angularVelocityChange.y, r.s.airYawRate * kStep, 1e-5);
}

TEST(DriveModel, AssistSteersIntoASlideAndDampsTheSpin) {
  // Sliding: moving forward and to the right, nose swinging left.
  const Vec3 slide{4, 0, 12};
  Rig plain, helped;
  // Both rigs get the same state, so the assist option is the only difference between the two
  // results. The velocity points about 18 degrees to the right of the nose (4 across, 12 forward),
  // while the yaw rate of -1.5 turns left.
  DriveState st{kStep, slide, {0, -1.5f, 0}, plain.grounded};
  plain.body = plain.model.Step({}, {}, st, plain.wheels);
  helped.body = helped.model.Step({}, {.drivingAssist = true}, st, helped.wheels);
  EXPECT_EQ(plain.wheels[0].steerAngle, 0);
  EXPECT_GT(helped.wheels[0].steerAngle, 0) << "counter-steer toward the slide";
  EXPECT_GT(helped.body.angularVelocityChange.y, 0) << "the unasked-for yaw is taken out";
  EXPECT_EQ(plain.body.angularVelocityChange.y, 0);
}

}  // namespace
