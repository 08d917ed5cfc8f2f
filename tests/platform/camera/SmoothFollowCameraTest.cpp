// The classic chase camera: where it settles, and its separate height and
// heading damping.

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

// Puts the smooth rig of ChaseScene behind a target that is placed, moved or turned directly, and
// compares the camera with a pose worked out separately by Behind. The settling test waits a few
// seconds before it measures. The damping tests settle first, change the target once and measure
// after a single frame, with zero damping against a large one. There the horizontal distance has
// to stay exact even while height or heading still lags.
SmoothFollowCamera::Settings Settings(float heightDamping = 0.5f, float rotationDamping = 0.33f) {
  SmoothFollowCamera::Settings s;
  s.distance = 10;
  s.height = 5;
  s.heightDamping = heightDamping;
  s.rotationDamping = rotationDamping;
  return s;
}

Vec3 Ahead(float heading) { return Quat::AngleAxis(heading, Vec3::Up()) * Vec3::Forward(); }

// Where the rig belongs for a target at `at` facing `heading` degrees.
Vec3 Behind(Vec3 at, float heading, const SmoothFollowCamera::Settings& s) {
  // For a target at the origin with heading 90, Ahead is (1, 0, 0) and the result is (-10, 5, 0).
  // The height goes along world up, so a tilted target does not shift it.
  return at - Ahead(heading) * s.distance + Vec3{0, s.height, 0};
}

// Leaves y out, so a camera still catching up in height can be held to the exact 10 m.
float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(SmoothFollowCamera, SettlesBehindTheTargetAtDistanceAndHeightLookingAtIt) {
  struct Case {
    float heading, pitch, roll;  // degrees
  };
  // The target's pitch and roll do not move this camera.
  const Case cases[] = {{0, 0, 0}, {90, 0, 0}, {-135, 0, 0}, {180, 0, 0}, {45, -20, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << ", pitch " << c.pitch << ", roll " << c.roll);
    const auto s = Settings();
    ChaseScene f(Rig::Smooth, {}, s);
    f.target().SetPositionAndRotation({5, 1, -3}, Quat::Euler(c.pitch, c.heading, c.roll));
    f.Seconds(4);
    EXPECT_TRUE(Near(f.camera().position(), Behind({5, 1, -3}, c.heading, s), 0.01f));
    EXPECT_LT(AimError(f.camera(), {5, 1, -3}), 0.1f);
    EXPECT_NEAR(f.camera().right().y, 0, 1e-4);  // level horizon
  }
}

TEST(SmoothFollowCamera, HeightDampingZeroSnapsAndLargeLagsWhileTheDistanceStaysExact) {
  for (float damping : {0.f, 2.f}) {
    SCOPED_TRACE(testing::Message() << "height damping " << damping);
    ChaseScene f(Rig::Smooth, {}, Settings(damping, 0.33f));
    f.Seconds(1);
    f.target().SetPosition({0, 6, 4});  // over a crest
    f.Frames(1);
    // The settled camera sat 5 above a target at y 0, so this is the climb made in one frame out
    // of the 6 it owes.
    const float rose = f.camera().position().y - 5;
    if (damping == 0) {
      EXPECT_NEAR(rose, 6, 1e-4);
    } else {
      EXPECT_LT(rose, 6 * 0.02f);
    }
    EXPECT_NEAR(FlatDistance(f.camera().position(), f.target().position()), 10, 1e-3);
    EXPECT_LT(AimError(f.camera(), f.target().position()), 0.1f);
  }
}

TEST(SmoothFollowCamera, RotationDampingZeroSnapsAndLargeLagsWhileTheDistanceStaysExact) {
  for (float damping : {0.f, 2.f}) {
    SCOPED_TRACE(testing::Message() << "rotation damping " << damping);
    ChaseScene f(Rig::Smooth, {}, Settings(0.5f, damping));
    f.Seconds(1);
    f.target().SetRotation(Quat::Euler(0, 90, 0));
    f.Frames(1);
    const Vec3 toTarget = f.target().position() - f.camera().position();
    // Flattened because the camera looks down from 5 above; what remains is the part of the 90
    // degree turn still to come.
    const float behindBy = AngleBetween({toTarget.x, 0, toTarget.z}, Ahead(90));
    if (damping == 0) {
      EXPECT_LT(behindBy, 0.01f);
    } else {
      EXPECT_GT(behindBy, 88);  // barely started to swing round
    }
    EXPECT_NEAR(FlatDistance(f.camera().position(), f.target().position()), 10, 1e-3);
  }
}

TEST(SmoothFollowCamera, TurnsTheShortWayAcrossTheBackOfTheCircle) {
  ChaseScene f(Rig::Smooth, {}, Settings(0.5f, 0.5f));
  f.target().SetRotation(Quat::Euler(0, 170, 0));
  f.Seconds(5);
  f.target().SetRotation(Quat::Euler(0, -170, 0));  // 20 degrees further on, past 180
  for (int i = 0; i < 3; ++i) f.Frames(1);
  const Vec3 toTarget = f.target().position() - f.camera().position();
  const Vec3 flat{toTarget.x, 0, toTarget.z};
  // Between the old and the new heading, on the 20 degree arc between them.
  EXPECT_LT(AngleBetween(flat, Ahead(170)), 20);
  // Both angles are needed: turning the long way would pass 160, which is only 10 from the old
  // heading but 30 from the new one.
  EXPECT_LT(AngleBetween(flat, Ahead(-170)), 20);
  f.Seconds(5);
  EXPECT_TRUE(Near(f.camera().position(), Behind({}, -170, f.smooth->settings()), 0.01f));
}

}  // namespace
