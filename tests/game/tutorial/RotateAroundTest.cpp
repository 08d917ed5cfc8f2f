// The tutorial's orbiting camera.

#include <gtest/gtest.h>

#include "game/levels/GameHandler.h"
#include "game/props/RotateAround.h"
#include "platform/camera/OrbitFollowCamera.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using engine::GameObject;
using testing_support::SceneFixture;

namespace {

// The car stands away from the origin, so an orbit round the world's centre would fail. With a
// height of 0 the camera's distance from the car is just cameraDistance, 7.
struct Orbit : SceneFixture {
  RotateAround* orbit = nullptr;
  engine::OrbitFollowCamera* follow = nullptr;
  GameObject* car = nullptr;
  Orbit() {
    StartScene([this](engine::Scene& s) {
      auto& gh = s.CreateObject("GameHandler").AddComponent<GameHandler>();
      car = &s.CreateObject("Car");
      car->transform().SetPosition({10, 0, 5});
      gh.vehicle = car;
      GameObject& cam = s.CreateObject("Camera");
      follow = &cam.AddComponent<engine::OrbitFollowCamera>();
      orbit = &cam.AddComponent<RotateAround>();
      orbit->gameHandler = &gh;
      orbit->cameraDistance = 7;
      orbit->cameraHeight = 0;
      // Switched off while the scene is built, so that each test does the enabling itself and can
      // check what that does.
      orbit->setEnabled(false);
    });
    Frames(1);
  }
  engine::Vec3 offset() const { return orbit->transform().position() - car->transform().position(); }
};

}  // namespace

TEST(RotateAround, CirclesTheCarOnceInAbout5Point14SecondsAndHandsTheViewBack) {
  Orbit o;
  o.orbit->setEnabled(true);
  // Checked before any frame runs: enabling the orbit has to turn the follow camera off within the
  // call itself.
  EXPECT_FALSE(o.follow->enabled());
  engine::Vec3 first = o.offset();
  EXPECT_NEAR(first.x, -7, 1e-4);
  EXPECT_NEAR(first.z, 0, 1e-4);
  // 70 degrees a second: half an orbit in 2.57 s puts the camera across the car.
  o.Seconds(180.0 / 70.0);
  // Whole frames rarely add up to exactly half a turn, so 0.3 allows some overshoot, while the
  // radius on the next line is held to a thousandth.
  EXPECT_NEAR(o.offset().x, 7, 0.3);
  EXPECT_NEAR(o.offset().Length(), 7, 1e-3);
  o.Seconds(180.0 / 70.0);
  EXPECT_NEAR(o.offset().x, -7, 0.3);
  EXPECT_NEAR(o.offset().z, 0, 0.3);
  // The camera looks at the car all the way round.
  engine::Vec3 toCar = o.car->transform().position() - o.orbit->transform().position();
  // With both vectors at unit length the dot product is the cosine of the angle between them, and
  // 0.999 allows about 2.6 degrees.
  EXPECT_GT(engine::Dot(o.orbit->transform().forward(), toCar * (1 / toCar.Length())), 0.999f);
  o.orbit->setEnabled(false);
  EXPECT_TRUE(o.follow->enabled());
}

TEST(RotateAround, StandsStillWhileTheGameIsPaused) {
  Orbit o;
  o.orbit->setEnabled(true);
  o.engine.time().timeScale = 0;
  engine::Vec3 before = o.offset();
  // At 70 degrees a second, two seconds of unpaused time would have moved the camera 140 degrees.
  o.Seconds(2);
  EXPECT_NEAR((o.offset() - before).Length(), 0, 1e-5);
}
