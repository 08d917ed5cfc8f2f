// Scene list, asynchronous and plain loads, and time since level load.

#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

struct LoadFixture : SceneFixture {
  int built = 0;
  LoadFixture() {
    engine.scenes().Add({"Boot", {[](Scene& s) { s.CreateObject("BootThing"); }}});
    // Three builder steps: an asynchronous load takes one per frame.
    engine.scenes().Add({"Big",
                         {[this](Scene& s) { s.CreateObject("Part1"), ++built; },
                          [this](Scene& s) { s.CreateObject("Part2"), ++built; },
                          [this](Scene& s) { s.CreateObject("Part3"), ++built; }}});
    engine.scenes().Start(0);
  }
};

TEST(SceneLoad, AsyncProgressRunsToPointNineThenActivatesAtTheEndOfAFrame) {
  LoadFixture f;
  f.Seconds(0.5);
  auto op = f.engine.scenes().LoadAsync(1);
  ASSERT_NE(op, nullptr);
  std::vector<float> progress;
  while (!op->isDone() && progress.size() < 20) {
    EXPECT_EQ(f.scene().name(), "Boot");  // the old scene stays until activation
    f.Frames(1);
    progress.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  // 0.3, 0.6, 0.9 while building, then done with 1.
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_NEAR(progress[0], 0.3f, 1e-6);
  EXPECT_NEAR(progress[2], 0.9f, 1e-6);
  EXPECT_EQ(progress[3], 1.f);
  EXPECT_EQ(f.built, 3);
  EXPECT_EQ(f.scene().name(), "Big");
  EXPECT_EQ(f.scene().buildIndex(), 1);
  EXPECT_EQ(f.engine.Find("BootThing"), nullptr);
  EXPECT_NE(f.engine.Find("Part3"), nullptr);
  EXPECT_EQ(f.engine.time().timeSinceLevelLoad, 0);
  f.Frames(6);
  EXPECT_NEAR(f.engine.time().timeSinceLevelLoad, 0.1, 1e-6);
  EXPECT_GT(f.engine.time().time, 0.5);
}

TEST(SceneLoad, ByNameReplacesAtTheEndOfTheCurrentFrameAndBadTargetsAreErrors) {
  LoadFixture f;
  EXPECT_TRUE(f.engine.scenes().Load("Big"));
  EXPECT_EQ(f.scene().name(), "Boot");
  f.Frames(1);
  EXPECT_EQ(f.scene().name(), "Big");
  EXPECT_EQ(f.built, 3);
  EXPECT_FALSE(f.engine.scenes().Load("Nowhere"));
  EXPECT_TRUE(f.engine.log().Contains("'Nowhere' couldn't be loaded"));
  EXPECT_EQ(f.engine.scenes().LoadAsync(7), nullptr);
  EXPECT_TRUE(f.engine.log().Contains("build index 7"));
  EXPECT_EQ(f.engine.scenes().IndexOf("Boot"), 0);
  EXPECT_EQ(f.engine.scenes().IndexOf("boot"), -1);  // names are exact
}

TEST(Transform, WorldPoseComposesThroughParentsAndReparentingKeepsIt) {
  SceneFixture f;
  f.StartScene([](Scene&) {});
  GameObject& parent = f.scene().CreateObject("P");
  GameObject& child = parent.CreateChild("C");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});  // +z turns to +x
  parent.transform().SetLocalScale({2, 2, 2});
  child.transform().SetLocalPosition({0, 0, 1});
  Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 12, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  Vec3 fwd = child.transform().forward();
  EXPECT_NEAR(fwd.x, 1, 1e-5);
  Vec3 back = parent.transform().InverseTransformPoint(p);
  EXPECT_NEAR(back.z, 1, 1e-5);
  child.SetParent(nullptr);  // world pose stays
  EXPECT_NEAR(child.transform().localPosition().x, 12, 1e-5);
  EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
  child.SetParent(&parent, false);  // local pose stays
  EXPECT_NEAR(child.transform().localPosition().x, 12, 1e-5);
}

// World poses are cached: every way of changing a pose must reach the
// objects below it, however deep, whether or not they were read before.
TEST(Transform, CachedWorldPosesFollowEveryChangeAbove) {
  SceneFixture f;
  f.StartScene([](Scene&) {});
  GameObject& a = f.scene().CreateObject("A");
  GameObject& b = a.CreateChild("B");
  GameObject& c = b.CreateChild("C");
  c.transform().SetLocalPosition({0, 0, 1});
  EXPECT_NEAR(c.transform().position().z, 1, 1e-5);  // cached now
  a.transform().SetLocalPosition({5, 0, 0});
  EXPECT_NEAR(c.transform().position().x, 5, 1e-5);
  b.transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_NEAR(c.transform().position().x, 6, 1e-5);
  a.transform().SetLocalScale({2, 2, 2});
  EXPECT_NEAR(c.transform().position().x, 7, 1e-5);
  EXPECT_NEAR(c.transform().lossyScale().y, 2, 1e-5);
  a.transform().Rotate({0, 90, 0});  // the 2 m offset along +x turns to -z
  EXPECT_NEAR(c.transform().position().x, 5, 1e-4);
  EXPECT_NEAR(c.transform().position().z, -2, 1e-4);
  GameObject& other = f.scene().CreateObject("Other");
  other.transform().SetPosition({100, 0, 0});
  b.SetParent(&other, false);  // keeps its local pose under the new parent
  EXPECT_NEAR(c.transform().position().x, 101, 1e-4);
  b.SetParent(nullptr);  // keeps its world pose
  EXPECT_NEAR(c.transform().position().x, 101, 1e-4);
  other.transform().SetPosition({-50, 0, 0});
  EXPECT_NEAR(c.transform().position().x, 101, 1e-4);
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 45, 5}, {0, 180, 90}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    Vec3 back = q.EulerAngles();
    EXPECT_LT(Angle(q, Quat::Euler(back)), 1e-2) << e.x << "," << e.y << "," << e.z;
  }
  // Yaw 90 turns forward to +x; pitch 90 turns it down (left-handed, y up).
  Vec3 f1 = Quat::Euler(0, 90, 0) * Vec3::Forward();
  EXPECT_NEAR(f1.x, 1, 1e-5);
  Vec3 f2 = Quat::Euler(90, 0, 0) * Vec3::Forward();
  EXPECT_NEAR(f2.y, -1, 1e-5);
}

}  // namespace
