// The driving scene end to end: the real scene, the real car and physics,
// driven through the same controls a player uses.

#include <gtest/gtest.h>

#include "content/TestLevel.h"
#include "content/VehicleCatalog.h"
#include "game/flow/Keys.h"
#include "game/levels/VehicleMenu.h"
#include "game/ui/Autopilot.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "tests/app/DrivingSupport.h"

using testing_support::DrivingRun;
using content::TestLevel;

namespace {

constexpr const char* kComplete = "Canves/LevelComplete PopUp";
constexpr const char* kFail = "Canves/LevelFail PopUp";
constexpr const char* kPark = "Canves/Park Button";

TEST(Driving, TheRunSpawnsTheSelectedCarAtTheStartBehindTheStartLayer) {
  DrivingRun run(false);
  ASSERT_TRUE(run.gh && run.gh->vehicle);
  EXPECT_TRUE(run.car().CompareTag("Car"));
  EXPECT_NEAR(run.z(), TestLevel::kStartZ, 0.5);
  EXPECT_NE(run.car().FindChild("Listener"), nullptr);
  // The level's markers have become the bay (the arrow's target), a parked
  // car and the cones, and are gone themselves.
  EXPECT_EQ(run.gh->arrowTarget.get(), run.e.FindPath("Parking Place"));
  EXPECT_TRUE(run.e.FindPath("Parked Car") || run.e.FindPath("Parked Van"));
  EXPECT_NE(run.e.FindPath("Cone"), nullptr);
  EXPECT_EQ(run.e.FindPath("Level Holder/Level 0/Start Marker"), nullptr);
  EXPECT_NE(run.e.FindPath("Level Holder/Level 0/Barrier"), nullptr);
  EXPECT_TRUE(run.Shown("Canves/Start Layer"));
  EXPECT_FALSE(run.Press("Canves/Throttle"));  // covered until the engine runs
  EXPECT_TRUE(run.Press("Canves/Start Button"));
  EXPECT_FALSE(run.Shown("Canves/Start Layer"));
  run.Frames(1);  // the mixer hands its voices over once a frame
  auto* heard = dynamic_cast<engine::HeadlessAudioBackend*>(&run.app->mixer().backend());
  ASSERT_NE(heard, nullptr);
  EXPECT_TRUE(heard->played("carstart"));
}

TEST(Driving, StoppingInTheBayInDriveWaitsAndParkCompletes) {
  DrivingRun run;
  ASSERT_GT(run.ParkAt(TestLevel::kBayZ), 0) << "ended at z=" << run.z();
  run.Frames(10);
  EXPECT_TRUE(run.gh->isFrontTriggered && run.gh->isRearTriggered);
  EXPECT_TRUE(run.Shown(kPark));
  run.Seconds(2);
  EXPECT_FALSE(run.Shown(kComplete));  // waits for park
  EXPECT_TRUE(run.Press(kPark));       // the park control selects park
  run.Frames(2);
  EXPECT_TRUE(run.Shown(kComplete));
  EXPECT_FALSE(run.Shown(kPark));
  EXPECT_EQ(run.gh->collectedStars, 1);  // the star lies on the way
}

TEST(Driving, CreepingThroughTheBayAtWalkingPaceNeverCompletes) {
  DrivingRun run;
  run.Gear(0);
  bool parkShown = false;
  for (int f = 0; f < 60 * 20 && run.z() < TestLevel::kBayZ + 3; ++f) {
    float v = run.body().velocity().z;
    run.Pedal(v < 1.6f ? 0.35f : 0.f);  // hold 1.3 to 1.6 m/s
    run.Frames(1);
    if (run.z() > TestLevel::kBayZ - 3) {
      EXPECT_GE(run.speed(), 1.0f) << "too slow at z=" << run.z();
      parkShown |= run.Shown(kPark);
    }
  }
  EXPECT_GT(run.z(), TestLevel::kBayZ + 2);
  EXPECT_FALSE(parkShown);
  EXPECT_FALSE(run.Shown(kComplete));
}

// Whatever the showroom left selected is the car that drives: every one
// exists in the driving scene, and even the quickest parks level 0.
TEST(Driving, EveryShowroomVehicleDrivesAndTheQuickestParks) {
  auto file = content::LoadVehicleFile(content::VehicleCatalog::File());
  ASSERT_TRUE(file.vehicles) << testing::PrintToString(file.errors);
  const int count = static_cast<int>(file.vehicles->size());
  ASSERT_EQ(count, 8);
  for (int v = 0; v < count; ++v) {
    SCOPED_TRACE("vehicle " + std::to_string(v));
    testing_support::TempFolder dir;
    auto app = testing_support::StartGame(dir.path);
    app->store().SetInt(game::keys::CarSelected, v);
    app->store().SetInt(game::keys::LoadLevel, 0);
    app->engine().scenes().Load(2);
    for (int i = 0; i < 2; ++i) app->Frame();
    auto* gh = game::GameHandler::Find(app->engine());
    ASSERT_TRUE(gh && gh->vehicle);
    EXPECT_EQ(gh->vehicle->name().rfind("Vehicle " + std::to_string(v) + " ", 0), 0u) << gh->vehicle->name();
    EXPECT_FALSE(app->engine().log().Contains("No vehicle template"));
    if (v != count - 1) continue;  // the supercar
    game::Autopilot pilot;
    ASSERT_TRUE(pilot.Begin(app->engine(), nullptr));
    EXPECT_EQ(pilot.Run([&] { app->Frame(); }, 60 * 60), game::Autopilot::State::Parked);
  }
}

}  // namespace
