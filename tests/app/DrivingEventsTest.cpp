// Crashes, fatal obstacles, the star, the finish, the display and the camera
// switch, in the real driving scene.

#include <gtest/gtest.h>

#include "content/TestLevel.h"
#include "game/flow/Keys.h"
#include "game/levels/IdealCar.h"
#include "game/levels/VehicleMenu.h"
#include "platform/camera/OrbitFollowCamera.h"
#include "platform/camera/SmoothFollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "tests/app/DrivingSupport.h"

using content::TestLevel;
using engine::Quat;
using engine::Vec3;
using testing_support::DrivingRun;

namespace {

constexpr const char* kComplete = "Canves/LevelComplete PopUp";
constexpr const char* kFail = "Canves/LevelFail PopUp";

// Puts the car at `at`, facing +z, moving with `velocity`.
void Launch(DrivingRun& run, Vec3 at, Vec3 velocity) {
  run.body().Teleport(at, Quat::Identity());
  run.body().SetVelocity(velocity);
}

// Sends the car into the left wall side-on at `speed` m/s and lets it settle.
void HitWall(DrivingRun& run, float speed) {
  Launch(run, {-7, 0.8f, -20}, {-speed, 0, 0});
  run.Seconds(0.8);
}

float Stored(DrivingRun& run, std::string_view key) { return run.app->store().GetFloat(key, 0); }

TEST(DrivingEvents, CrashesCountAfterTheFirstSecondAndTheThirdFails) {
  DrivingRun run;
  ASSERT_LT(run.e.time().timeSinceLevelLoad, 0.2);
  HitWall(run, 9);  // strikes within the level's first second
  EXPECT_EQ(game::GameHandler::crashCount, 0);
  float contactsAfterFirst = Stored(run, game::keys::TotalCrash);
  EXPECT_GT(contactsAfterFirst, 0);  // statistics count it all the same
  run.Seconds(1.2);
  for (int i = 1; i <= 3; ++i) {
    float before = Stored(run, game::keys::TotalCrash);
    HitWall(run, 9);
    EXPECT_EQ(game::GameHandler::crashCount, i);
    // One collision, several damaging contact points: several for the
    // statistics, one for the run.
    EXPECT_GE(Stored(run, game::keys::TotalCrash) - before, 2);
    run.Frames(1);
    EXPECT_TRUE(run.Shown(("Canves/Display/Crash " + std::to_string(i)).c_str()));
    EXPECT_EQ(run.Shown(kFail), i == 3);
    run.Seconds(0.5);
  }
  EXPECT_EQ(Stored(run, game::keys::Crash), Stored(run, game::keys::TotalCrash));
  EXPECT_TRUE(run.e.log().Contains("Crash Count 3"));
  HitWall(run, 9);  // at most three per run
  EXPECT_EQ(game::GameHandler::crashCount, 3);
}

TEST(DrivingEvents, AHardLandingOnTheTerrainCountsForTheRunOnly) {
  DrivingRun run;
  run.Seconds(1.5);
  Launch(run, {0, 6, -20}, {0, -12, 0});
  run.Seconds(1);
  EXPECT_EQ(game::GameHandler::crashCount, 1);
  EXPECT_EQ(Stored(run, game::keys::TotalCrash), 0);
  EXPECT_EQ(Stored(run, game::keys::Crash), 0);
}

TEST(DrivingEvents, TouchingTheBarrierFailsAtOnce) {
  DrivingRun run;
  Launch(run, {TestLevel::kBarrierX, 0.8f, -8}, {0, 0, 3});
  run.Seconds(1.5);
  EXPECT_TRUE(run.Shown(kFail));
  EXPECT_EQ(game::GameHandler::crashCount, 0);  // a touch, not a crash
}

TEST(DrivingEvents, TheStarIsCollectedOnceAndTheFinishCompletes) {
  DrivingRun run;
  Launch(run, {0, 0.8f, TestLevel::kStarZ - 4}, {0, 0, 6});
  run.Seconds(1.5);
  EXPECT_EQ(run.gh->collectedStars, 1);
  EXPECT_TRUE(run.e.log().Contains("TotalStar Collected"));
  EXPECT_EQ(run.e.FindPath("Level Holder/Level 0/Star Holder/Star"), nullptr);
  Launch(run, {0, 0.8f, TestLevel::kStarZ - 4}, {0, 0, 6});  // drive the same way again
  run.Seconds(1.5);
  EXPECT_EQ(run.gh->collectedStars, 1);
  EXPECT_FALSE(run.Shown(kComplete));
  Launch(run, {0, 0.8f, TestLevel::kFinishZ - 5}, {0, 0, 8});
  run.Seconds(1.5);
  EXPECT_TRUE(run.Shown(kComplete));
}

TEST(DrivingEvents, TheDisplayReads124AtFiftyFiveAndAHalfMetresPerSecond) {
  EXPECT_EQ(game::VehicleMenu::DisplayedSpeed(55.5f), 124);
  DrivingRun run;
  Launch(run, {0, 60, 0}, {55.5f, 0, 0});  // high in the air: nothing slows it much
  run.Frames(1);
  auto* menu = run.e.FindObjectOfType<game::VehicleMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->speedText->text(), "124");
  EXPECT_FLOAT_EQ(menu->needleRotation, 124);
  Quat needle = menu->needle->transform().localRotation();
  EXPECT_LT(engine::Angle(needle, Quat::Euler(0, 0, -124)), 0.01f);
}

TEST(DrivingEvents, TheCameraButtonCyclesClassicStuntsSportsAndStoresIt) {
  DrivingRun run;
  auto* menu = run.e.FindObjectOfType<game::VehicleMenu>();
  const struct {
    int option;
    const char* label;
  } cycle[] = {{2, "STUNTS"}, {3, "SPORTS"}, {1, "CLASSIC"}, {2, "STUNTS"}};
  for (const auto& step : cycle) {
    EXPECT_TRUE(run.Press("Canves/Camera"));
    EXPECT_EQ(run.app->store().GetInt(game::keys::CamOption, 0), step.option);
    EXPECT_EQ(menu->camLabel->text(), step.label);
    EXPECT_EQ(menu->cam->isActiveAndEnabled(), step.option != 2);
    EXPECT_EQ(menu->cam2->isActiveAndEnabled(), step.option == 2);
    if (step.option != 2) {
      EXPECT_EQ(menu->cam->settings().stayFlat, step.option == 1);
    }
  }
}

// In a shipped level, with real contacts: the parked car the player runs
// into blinks from then on; its neighbour, untouched, stays dark. Level 2
// is hand-made: a car beside its bay, the other one further up the lot.
TEST(DrivingEvents, AParkedCarRunIntoBlinksAndKeepsBlinking) {
  DrivingRun run(true, 2);
  std::vector<game::IdealCar*> parked;
  run.e.scenes().active().ForEach([&](engine::GameObject& o) {
    if (auto* c = o.GetComponent<game::IdealCar>(); c && o.activeInHierarchy()) parked.push_back(c);
    return true;
  });
  ASSERT_EQ(parked.size(), 2u);
  game::IdealCar* hit = parked[0];
  game::IdealCar* other = parked[1];
  Vec3 at = hit->transform().position();
  // Side-on toward its end, from 5 m off, at a walk.
  run.body().Teleport({at.x - 5, 0.8f, at.z}, Quat::Euler(0, 90, 0));
  run.body().SetVelocity({3, 0, 0});
  run.Seconds(1);
  ASSERT_TRUE(hit->collisionState);
  EXPECT_FALSE(other->collisionState);
  // Backed away, it goes on blinking: bright and dark within each second.
  run.body().Teleport({at.x - 8, 0.8f, at.z}, Quat::Euler(0, 90, 0));
  run.body().SetVelocity({});
  // What is drawn: the lights' own meshes give off red times the blink.
  auto glow = [](game::IdealCar* car) {
    auto* mesh = car->brakeLight->GetComponent<engine::MeshRenderer>();
    return mesh ? mesh->material.emission : engine::Color::White();
  };
  float low = 1, high = 0;
  for (int f = 0; f < 120; ++f) {
    run.Frames(1);
    low = std::min(low, hit->brakeLightEmission);
    high = std::max(high, hit->brakeLightEmission);
    EXPECT_EQ(other->brakeLightEmission, 0);
    engine::Color lit = glow(hit), dark = glow(other);
    EXPECT_FLOAT_EQ(lit.r, hit->brakeLightEmission);
    EXPECT_EQ(lit.g + lit.b, 0);
    EXPECT_EQ(dark.r + dark.g + dark.b, 0);
  }
  EXPECT_LT(low, 0.1f);
  EXPECT_GT(high, 0.9f);
  EXPECT_TRUE(hit->collisionState);
}

}  // namespace
