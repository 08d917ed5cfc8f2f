// The orbiting chase camera: where it settles, staying flat or tilting with
// the target, damping, orbit input and its limits.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/camera/CameraTestSupport.h"

using namespace engine;
using testing_support::AimError;
using testing_support::AngleBetween;
using testing_support::ChaseScene;
using testing_support::kFrame;
using testing_support::Near;
using testing_support::Rig;

namespace {

OrbitFollowCamera::Settings Settings(float damping = 0.15f, bool flat = true) {
  OrbitFollowCamera::Settings s;
  s.distance = 6;
  s.height = 2;
  s.damping = damping;
  s.stayFlat = flat;
  return s;
}

// Where the rig belongs for a level target at `heading` degrees.
Vec3 Behind(Vec3 at, float heading, const OrbitFollowCamera::Settings& s) {
  return at + Quat::AngleAxis(heading, Vec3::Up()) * Vec3{0, s.height, -s.distance};
}

TEST(OrbitFollowCamera, SettlesBehindTheTargetAtDistanceAndHeightLookingAtIt) {
  for (bool flat : {true, false}) {
    for (float heading : {0.f, 90.f, -135.f, 180.f}) {
      SCOPED_TRACE(testing::Message() << "stayFlat " << flat << ", heading " << heading);
      const auto s = Settings(0.15f, flat);
      ChaseScene f(Rig::Orbit, s);
      f.target().SetRotation(Quat::Euler(0, heading, 0));
      // Drive forward for a second, then stop and let the camera settle.
      for (int i = 0; i < 60; ++i) {
        f.target().Translate({0, 0, 10 * kFrame});
        f.Frames(1);
      }
      f.Seconds(3);
      const Vec3 at = f.target().position();
      EXPECT_TRUE(Near(f.camera().position(), Behind(at, heading, s), 0.01f));
      EXPECT_LT(AimError(f.camera(), at), 0.1f);
    }
  }
}

// The camera's pose for a target at the origin with rotation `targetRot`.
struct Pose {
  Vec3 position;
  Vec3 right;
  Vec3 up;
};
Pose SettledPose(Quat targetRot, bool flat) {
  ChaseScene f(Rig::Orbit, Settings(0.15f, flat));
  f.target().SetRotation(targetRot);
  f.Seconds(3);
  return {f.camera().position(), f.camera().right(), f.camera().up()};
}

TEST(OrbitFollowCamera, StayFlatIgnoresTheTargetsPitchAndRollAndOffTiltsWithIt) {
  const Quat level = Quat::Euler(0, 30, 0);
  const Quat tipped = Quat::Euler(-15, 30, 20);  // nose up on a ramp, rolled by a kerb

  const Pose flatLevel = SettledPose(level, true);
  const Pose flatTipped = SettledPose(tipped, true);
  EXPECT_TRUE(Near(flatTipped.position, flatLevel.position, 0.01f));
  EXPECT_NEAR(flatTipped.right.y, 0, 1e-3);  // no roll
  EXPECT_LT(AngleBetween(flatTipped.up, flatLevel.up), 0.1f);

  const Pose tilted = SettledPose(tipped, false);
  const Vec3 want = tipped * Vec3{0, 2, -6};
  EXPECT_TRUE(Near(tilted.position, want, 0.01f));
  // Its horizon turns with the car's.
  EXPECT_LT(AngleBetween(tilted.right, tipped * Vec3::Right()), 0.1f);
  EXPECT_GT(std::fabs(tilted.right.y), 0.2f);
}

TEST(OrbitFollowCamera, NoDampingSnapsAndLargeDampingLags) {
  struct Case {
    float damping;  // seconds
    float minShare, maxShare;  // of a 10 m jump covered in one frame
  };
  const Case cases[] = {{0, 0.999f, 1.001f}, {0.1f, 0.1f, 0.2f}, {2, 0, 0.02f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "damping " << c.damping);
    const auto s = Settings(c.damping);
    ChaseScene f(Rig::Orbit, s);
    f.Seconds(1);
    const Vec3 before = f.camera().position();
    f.target().SetPosition({10, 0, 0});
    f.Frames(1);
    const float share = Distance(before, f.camera().position()) / 10.f;
    EXPECT_GE(share, c.minShare);
    EXPECT_LE(share, c.maxShare);
    f.Seconds(8 * c.damping + 0.1);  // e^-8 of the way is left: under 4 mm
    EXPECT_TRUE(Near(f.camera().position(), Behind({10, 0, 0}, 0, s), 0.005f));
  }
}

TEST(OrbitFollowCamera, DampingGivesTheSameCourseAtAnyFrameRate) {
  Vec3 where[2];
  const float frame[2] = {1.f / 30, 1.f / 120};
  for (int i = 0; i < 2; ++i) {
    ChaseScene f(Rig::Orbit, Settings(0.3f));
    f.Seconds(1);
    f.target().SetPosition({10, 0, 0});
    f.target().SetRotation(Quat::Euler(0, 60, 0));
    for (int n = 0; n < static_cast<int>(0.5f / frame[i] + 0.5f); ++n) f.engine.Tick(frame[i]);
    where[i] = f.camera().position();
  }
  // Half a second in, halfway: only the integration step differs.
  EXPECT_TRUE(Near(where[0], where[1], 0.05f));
}

TEST(OrbitFollowCamera, OrbitSwingsRoundTheTargetAtItsSpeedAndClampsPitch) {
  auto s = Settings(0.15f);
  s.xSpeed = 90;
  s.ySpeed = 40;
  s.minPitch = -10;
  s.maxPitch = 60;
  ChaseScene f(Rig::Orbit, s);
  f.Seconds(1);
  for (int i = 0; i < 60; ++i) {
    f.orbit->Orbit(1, 0);
    f.Frames(1);
  }
  EXPECT_NEAR(f.orbit->yaw(), 90, 0.01f);
  // Input answers at once: no settling needed, the camera is already round.
  EXPECT_TRUE(Near(f.camera().position(), Behind({}, 90, s), 0.01f));
  EXPECT_LT(AimError(f.camera(), {}), 0.1f);
  f.orbit->Orbit(10, 0);  // over-range input counts as full input: 90 deg/s for one frame
  EXPECT_NEAR(f.orbit->yaw(), 91.5f, 0.01f);
  f.orbit->Orbit(-1, 0);

  for (int i = 0; i < 300; ++i) {
    f.orbit->Orbit(0, 1);
    f.Frames(1);
  }
  EXPECT_FLOAT_EQ(f.orbit->pitch(), 60);
  f.orbit->Orbit(0, 1);  // held at the limit from the input on, not only once placed
  EXPECT_FLOAT_EQ(f.orbit->pitch(), 60);
  for (int i = 0; i < 300; ++i) {
    f.orbit->Orbit(0, -5);  // over-range input counts as -1
    f.Frames(1);
  }
  EXPECT_FLOAT_EQ(f.orbit->pitch(), -10);
  // Distance to the target never changes while orbiting.
  const Vec3 flatOffset = Quat::AngleAxis(90, Vec3::Up()) * Quat::Euler(-10, 0, 0) * Vec3{0, 0, -6};
  EXPECT_TRUE(Near(f.camera().position(), flatOffset + Vec3{0, 2, 0}, 0.01f));
}

TEST(OrbitFollowCamera, LimitsGivenTheWrongWayRoundStillClamp) {
  auto s = Settings();
  s.minPitch = 50;
  s.maxPitch = 5;
  ChaseScene f(Rig::Orbit, s);
  for (int i = 0; i < 600; ++i) {
    f.orbit->Orbit(0, 1);
    f.Frames(1);
  }
  EXPECT_FLOAT_EQ(f.orbit->pitch(), 50);
}

TEST(OrbitFollowCamera, InitPutsItStraightBehindTheNewTargetAtOnce) {
  ChaseScene f(Rig::Orbit, Settings(1.f));
  GameObject& bus = f.scene().CreateObject("Bus");
  bus.transform().SetPositionAndRotation({50, 0, 20}, Quat::Euler(0, -90, 0));
  for (int i = 0; i < 30; ++i) {
    f.orbit->Orbit(1, 1);
    f.Frames(1);
  }
  f.orbit->Init(&bus);
  EXPECT_EQ(f.orbit->yaw(), 0);
  EXPECT_EQ(f.orbit->pitch(), 0);
  EXPECT_TRUE(Near(f.camera().position(), Behind({50, 0, 20}, -90, f.orbit->settings()), 1e-3f));
  f.Frames(1);  // and stays there, with no blend from the old target
  EXPECT_TRUE(Near(f.camera().position(), Behind({50, 0, 20}, -90, f.orbit->settings()), 1e-3f));
}

}  // namespace
