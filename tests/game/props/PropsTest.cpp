// The rotating and decorative props and the tutorial's orbit camera.

#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/levels/GameHandler.h"
#include "game/props/AnimationTest.h"
#include "game/props/Ballz.h"
#include "game/props/ChangeTexture.h"
#include "game/props/CreateRagDoll.h"
#include "game/props/AxisRotation.h"
#include "game/props/Gravitytest.h"
#include "game/props/ObjectRotate.h"
#include "game/props/RotateAround.h"
#include "game/props/SphereBall.h"
#include "game/props/SpingBox.h"
#include "game/props/Spinner.h"
#include "game/props/testTime.h"
#include "platform/camera/OrbitFollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Animator.h"
#include "tests/game/props/PhysicsYard.h"

using namespace game;
using engine::GameObject;
using engine::Vec3;
using props_test::PhysicsYard;
using testing_support::SceneFixture;

namespace {

// Degrees between two rotations.
float TurnedBy(engine::Quat a, engine::Quat b) { return engine::Angle(a, b); }

// Each case runs in a fresh scene, and the turn is measured over the 60 frames after the first
// one. The expected turn is multiplied on the right of the start rotation, so its axis is read in
// the object's own frame. With the object yawed by 90 degrees, a fan or hammer turning about the
// world's axis instead would miss it.
TEST(RotatingProps, EachTurnsAboutItsOwnAxisAtItsRate) {
  // One second at 60 frames; rates small enough that the angle is unambiguous.
  struct Case {
    const char* name;
    // Adds the prop and sets its rate while the scene is being built, so the rate is in place
    // before any frame runs.
    std::function<void(GameObject&)> add;
    // In the object's own frame; the sign carries the direction, so the fan at speed 30 is
    // expected to turn by -30 degrees about its z.
    Vec3 axis;
    float degrees;
  };
  const Case cases[] = {
      {"Fan", [](GameObject& o) { o.AddComponent<FanRotation>().speed = 30; }, {0, 0, -1}, 30},
      {"Hammer", [](GameObject& o) { o.AddComponent<HammerRotation>().speed = 40; }, {1, 0, 0}, 40},
      {"ObjectRotate", [](GameObject& o) { o.AddComponent<ObjectRotate>().rotation_ = {0, 50, 0}; }, {0, 1, 0}, 50},
      {"Spinner",
       [](GameObject& o) {
         // The spinner's rate is the product of the two fields: 20 degrees about z times speed 3
         // gives the 60 expected below.
         auto& s = o.AddComponent<Spinner>();
         s.rotation_ = {0, 0, 20};
         s.speed = 3;
       },
       {0, 0, 1}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFixture f;
    GameObject* o = nullptr;
    f.StartScene([&](engine::Scene& s) {
      o = &s.CreateObject(c.name);
      o->transform().SetLocalEulerAngles({0, 90, 0});  // own axes differ from the world's
      c.add(*o);
    });
    const engine::Quat before = o->transform().localRotation();
    f.Frames(1);  // the first frame turns it by at most that frame's share
    const engine::Quat start = o->transform().localRotation();
    f.Frames(60);
    const engine::Quat want = start * engine::Quat::AngleAxis(c.degrees, c.axis);
    // Half a degree is less than one frame's turn for the hammer (0.67), ObjectRotate (0.83) and
    // the spinner (1), so one frame too many or too few fails there.
    EXPECT_LT(TurnedBy(o->transform().localRotation(), want), 0.5f);
    // A frame's share is degrees / 60, so this bound allows two of them: 1 degree for the fan,
    // which turns 0.5 a frame. A prop that jumped on its first frame would exceed it.
    EXPECT_LT(TurnedBy(before, start), c.degrees / 30);
  }
}

TEST(SpingBox, ShovesTheEnteringBodyAlongItsRightAxis) {
  PhysicsYard y;
  y.StartScene([&](engine::Scene& s) {
    GameObject& box = s.CreateObject("Spring");
    box.transform().SetLocalEulerAngles({0, 90, 0});  // right is world -z
    box.AddComponent<engine::BoxCollider>(Vec3{2, 2, 2}).setTrigger(true);
    box.AddComponent<SpingBox>();
  });
  // Placed at the centre of the trigger, so it overlaps from the first physics step and needs no
  // speed of its own, which would blur the reading.
  engine::Rigidbody& crate = PhysicsYard::Car(y.scene(), {0, 0, 0}, "Crate", 1);
  crate.setUseGravity(false);
  // Three frames are 0.05 s, long enough for two physics steps. A shove repeated while the crate
  // stays inside would read about -3.2, not -1.6.
  y.Frames(3);
  // 80 N on 1 kg for one 0.02 s step.
  EXPECT_NEAR(crate.velocity().z, -1.6f, 0.05f);
  // A push along the world's x instead of the box's own right axis would show up here.
  EXPECT_NEAR(crate.velocity().x, 0.f, 0.05f);
}

TEST(Ballz, ThrustsAlongItsUpAxisEveryStep) {
  PhysicsYard y;
  engine::Rigidbody* body = nullptr;
  y.StartScene([&](engine::Scene& s) {
    GameObject& ball = s.CreateObject("Ball");
    ball.AddComponent<engine::SphereCollider>(0.5f);
    body = &ball.AddComponent<engine::Rigidbody>(2.f);
    body->setUseGravity(false);
    ball.AddComponent<Ballz>().thrust = 4;
  });
  y.Seconds(1);
  // Each 0.02 s step adds 0.04 m/s, so the tolerance leaves room for two steps more or fewer than
  // 50.
  EXPECT_NEAR(body->velocity().y, 2.f, 0.1f);  // 4 N / 2 kg for a second
}

// With the ball at x = 20 and a distance of 5, the limit lies at x = 15; the car is put half a
// metre to either side of it.
TEST(SphereBall, GoesOnceTheCarIsFurtherThanItsDistanceBehindInX) {
  SceneFixture f;
  GameObject* car = nullptr;
  f.StartScene([&](engine::Scene& s) {
    car = &s.CreateObject("Player Car");
    car->setTag("Car");
    car->transform().SetLocalPosition({30, 0, 0});
    GameObject& ball = s.CreateObject("Ball");
    ball.transform().SetLocalPosition({20, 0, 0});
    ball.AddComponent<SphereBall>().destoryDistance = 5;
  });
  f.Frames(2);
  // Only 4.5 behind in x, but 100 away in z: a test on the full distance would remove the ball
  // here.
  car->transform().SetLocalPosition({15.5f, 0, 100});  // only x counts
  f.Frames(2);
  EXPECT_NE(f.engine.Find("Ball"), nullptr);
  car->transform().SetLocalPosition({14.5f, 0, 0});
  f.Frames(2);
  EXPECT_EQ(f.engine.Find("Ball"), nullptr);
}

// The crate and the car get the same start, mass and speed and differ only in their tag, so the
// tag alone decides which of them replaces the figure.
TEST(CreateRagDoll, TheCarReplacesTheFigureOnceWithACopyThatGoesAfterTenSeconds) {
  PhysicsYard y;
  y.engine.resources().AddTemplate("Ragdoll", [](GameObject& root) {
    root.transform().SetLocalPosition({5, 5, 5});  // placed by the behaviour, not the template
    root.CreateChild("Limb");
  });
  GameObject* figure = nullptr;
  y.StartScene([&](engine::Scene& s) {
    figure = &s.CreateObject("Figure");
    figure->transform().SetLocalPosition({0, 1, 0});
    // The trigger sits on a child, yet it is the parent figure that has to be switched off and
    // whose position the doll takes.
    GameObject& sensor = figure->CreateChild("Sensor");
    sensor.AddComponent<engine::BoxCollider>(Vec3{1, 2, 1}).setTrigger(true);
    sensor.AddComponent<CreateRagDoll>().ragdollModel = y.engine.resources().FindTemplate("Ragdoll");
  });
  // Something else passes first: the figure stays.
  engine::Rigidbody& crate = PhysicsYard::Car(y.scene(), {0, 1, -3}, "Crate", 1);
  crate.setUseGravity(false);
  // The gap between the two boxes is 2 m, so contact comes after about 0.2 s, and 0.6 s carries
  // the crate right through and out.
  crate.SetVelocity({0, 0, 10});
  y.Seconds(0.6);
  EXPECT_TRUE(figure->activeSelf());
  engine::Rigidbody& car = PhysicsYard::Car(y.scene(), {0, 1, -3}, "Car", 1);
  car.setUseGravity(false);
  car.SetVelocity({0, 0, 10});
  y.Seconds(0.6);
  EXPECT_FALSE(figure->activeSelf());
  GameObject* doll = y.engine.Find("Ragdoll");
  ASSERT_NE(doll, nullptr);
  EXPECT_EQ(doll->parent(), nullptr);
  EXPECT_NEAR(Distance(doll->transform().position(), {0, 1, 0}), 0.f, 1e-4f);
  // The car hit about 0.4 s before this point, so the doll is now about 9.4 s old, and 10.4 s
  // after the next second: one check on each side of its ten seconds.
  y.Seconds(9);
  EXPECT_NE(y.engine.Find("Ragdoll"), nullptr);
  y.Seconds(1);
  EXPECT_EQ(y.engine.Find("Ragdoll"), nullptr);
}

TEST(ChangeTexture, OddLevelsTakeTheOtherMaterial) {
  const struct {
    int level;  // -1: no level stored
    bool swapped;
    // Defaults to true so that only the last case, an odd level without a material, has to spell
    // it out.
    bool withMaterial = true;
  } cases[] = {{3, true}, {4, false}, {-1, false}, {0, false}, {39, true}, {3, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    SceneFixture f;
    // Stored before the scene starts, so the behaviour finds it at whatever point of its first
    // frame it looks. The -1 case writes nothing, which is not the same as a stored 0.
    if (c.level >= 0) Prefs(f.engine).SetInt(keys::LoadLevel, c.level);
    engine::MeshRenderer* a = nullptr;
    engine::MeshRenderer* b = nullptr;
    engine::MeshRenderer* untouched = nullptr;
    f.StartScene([&](engine::Scene& s) {
      GameObject& o = s.CreateObject("Dress");
      a = &o.AddComponent<engine::MeshRenderer>();
      b = &o.CreateChild("B").AddComponent<engine::MeshRenderer>();
      // A child of the same object but not in the list, which shows that renderers are taken from
      // the list and not searched for.
      untouched = &o.CreateChild("C").AddComponent<engine::MeshRenderer>();
      auto& ct = o.AddComponent<ChangeTexture>();
      ct.renaders = {a, b};
      if (!c.withMaterial) return;  // none given (or a broken one left out)
      ct.metrtail_.emplace();
      ct.metrtail_->color = {1, 0, 0, 1};
      ct.metrtail_->texture = "bricks";
    });
    f.Frames(1);
    for (auto* r : {a, b}) {
      EXPECT_EQ(r->material.texture, c.swapped ? "bricks" : "");
      // Green tells the two materials apart: 0 in the red one given above, 1 in the renderer's
      // own.
      EXPECT_FLOAT_EQ(r->material.color.g, c.swapped ? 0.f : 1.f);
    }
    EXPECT_EQ(untouched->material.texture, "");
    EXPECT_EQ(f.engine.log().Contains("has no material"), !c.withMaterial);
  }
}

TEST(AnimationTest, PlaysDeathOncePerSetting) {
  SceneFixture f;
  AnimationTest* t = nullptr;
  engine::Animator* anim = nullptr;
  f.StartScene([&](engine::Scene& s) {
    GameObject& o = s.CreateObject("Figure");
    anim = &o.AddComponent<engine::Animator>();
    t = &o.AddComponent<AnimationTest>();
  });
  f.Frames(5);
  EXPECT_EQ(anim->timesPlayed(), 0);
  t->playAnim = true;
  // Five frames but one play: the flag is cleared when the animation starts, otherwise each frame
  // would start it again.
  f.Frames(5);
  EXPECT_EQ(anim->timesPlayed(), 1);
  EXPECT_EQ(anim->state(), "Death");
  EXPECT_FALSE(t->playAnim);
  t->playAnim = true;
  f.Frames(1);
  EXPECT_EQ(anim->timesPlayed(), 2);
}

TEST(Gravitytest, SetsItsOwnScenesGravityUpOrDown) {
  PhysicsYard y;
  Gravitytest* g = nullptr;
  y.StartScene([&](engine::Scene& s) { g = &s.CreateObject("G").AddComponent<Gravitytest>(); });
  y.Frames(1);
  engine::PhysicsWorld* world = y.physics.WorldOf(y.scene());
  EXPECT_FLOAT_EQ(world->gravity().y, -1.f);
  // Changed after the first frame, so the flag has to be read while running and not just at the
  // start.
  g->check = true;
  y.Frames(1);
  EXPECT_FLOAT_EQ(world->gravity().y, 1.f);
  EXPECT_FLOAT_EQ(y.physics.gravity().y, -9.81f);  // later scenes keep the usual
}

TEST(testTime, HoldsTheTimeScale) {
  SceneFixture f;
  f.StartScene([&](engine::Scene& s) { s.CreateObject("T").AddComponent<testTime>().time = 0.25f; });
  f.Frames(2);
  EXPECT_FLOAT_EQ(f.engine.time().timeScale, 0.25f);
  // Overwrites the scale from outside; one frame later it must be back at 0.25, so setting it once
  // at the start would not be enough.
  f.engine.time().timeScale = 1;
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.engine.time().timeScale, 0.25f);
}

// The tutorial's set: a level controller with a car, a follow camera and
// the orbit rig with its camera.
struct OrbitYard : SceneFixture {
  RotateAround* orbit = nullptr;
  GameObject* car = nullptr;
  GameObject* cam = nullptr;
  engine::OrbitFollowCamera* follow = nullptr;
  OrbitYard() {
    StartScene([&](engine::Scene& s) {
      auto& gh = s.CreateObject("GameHandler").AddComponent<GameHandler>();
      car = &s.CreateObject("Car");
      car->transform().SetLocalPosition({10, 0, 4});
      gh.vehicle = car;
      follow = &s.CreateObject("Main Camera").AddComponent<engine::OrbitFollowCamera>();
      GameObject& rig = s.CreateObject("Orbit");
      cam = &rig.CreateChild("Camera");
      cam->transform().SetLocalPosition({0, 2, 0});
      orbit = &rig.AddComponent<RotateAround>();
      orbit->gameHandler = &gh;
      orbit->camer_ = cam;
      orbit->followCamera = follow;
      orbit->cameraDistance = 6;
      // Starts switched off, so the follow camera is still in charge when a test enables the
      // orbit.
      orbit->setEnabled(false);
    });
    Frames(1);
  }
  // Degrees about world up from the car to the rig, 0..360.
  float Bearing() const {
    // Measured from +x towards +z. The rig begins at (4, 0, 4) with the car at (10, 0, 4), so the
    // offset is (-6, 0, 0) and the bearing 180.
    Vec3 d = orbit->transform().position() - car->transform().position();
    float deg = std::atan2(d.z, d.x) * 57.29578f;
    return deg < 0 ? deg + 360 : deg;
  }
};

TEST(RotateAround, TakesOverFromTheFollowCameraAndCirclesTheCarIn514Seconds) {
  OrbitYard y;
  y.orbit->setEnabled(true);
  // No frame has run since the switch, so enabling must itself turn the follow camera off and
  // place the rig, 6 m from the car along -x.
  EXPECT_FALSE(y.follow->enabled());
  EXPECT_NEAR(Distance(y.orbit->transform().position(), {4, 0, 4}), 0.f, 1e-4f);
  // 360 / 70 = 5.14 s: the rig comes round to where it began, having passed
  // the far side half way.
  double turned = 0;
  float last = y.Bearing();
  for (int i = 0; i < 308; ++i) {  // 5.133 s
    y.Frames(1);
    float now = y.Bearing();
    float step = now - last;
    // Undoes the jump where the bearing wraps: from 359.5 to 0.7 the raw step is -358.8, which
    // becomes 1.2, about one frame's turn at 70 degrees a second.
    if (step > 180) step -= 360;
    if (step < -180) step += 360;
    turned += std::fabs(step);
    last = now;
    // The camera keeps looking at the car.
    Vec3 look = (y.car->transform().position() - y.cam->transform().position()).Normalized();
    // Allows about 2.6 degrees off the car, and stops at the first bad frame with its index.
    ASSERT_GT(Dot(look, y.cam->transform().forward()), 0.999f) << i;
  }
  EXPECT_NEAR(turned, 359.3, 1.5);  // one frame short of a full orbit
  EXPECT_NEAR(Distance(y.orbit->transform().position(), y.car->transform().position()), 6.f, 1e-3f);
  // Time scale 0: the orbit stands still.
  y.engine.time().timeScale = 0;
  const Vec3 at = y.orbit->transform().position();
  y.Frames(30);
  EXPECT_NEAR(Distance(y.orbit->transform().position(), at), 0.f, 1e-5f);
  y.orbit->setEnabled(false);
  EXPECT_TRUE(y.follow->enabled());
  // The method must still be callable by name while the orbit is off; only the result of the call
  // is checked.
  EXPECT_EQ(y.orbit->Call("RotateCamera"), engine::CallResult::Ok);
}

}  // namespace
