// Missions: the car starts where the mission says, the countdown's time-over
// line is written once, the minimum-speed line every frame while slower, and
// the checkpoint triggers (real trigger volumes the car drives through) lead
// the arrow along the chain until the last one ends it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/levels/DirectionalArrowScript.h"
#include "game/levels/VehicleMenu.h"
#include "game/taxi/GameManager.h"
#include "game/taxi/MissionManager.h"
#include "game/taxi/TriggerState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "tests/platform/vehicle/VehicleTrack.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;

// Lines containing `text` written since line `since`.
int Count(const engine::Log& log, const std::string& text, uint64_t since = 0) {
  int n = 0;
  // Starts no earlier than the log's own beginning, which is why at(i) can be used below without a
  // null test. Lines before that point are not counted, even when `since` is smaller.
  for (uint64_t i = std::max(since, log.begin()); i < log.end(); ++i)
    if (log.at(i)->text.find(text) != std::string::npos) ++n;
  return n;
}

// The pieces a mission needs: the hub with the arrow, the vehicle display on
// "Canves", the countdown text in its row, and the manager itself with one
// mission holder per mission.
struct MissionScene {
  GameObject* arrow = nullptr;
  game::DirectionalArrowScript* arrowScript = nullptr;
  game::GameManager* hub = nullptr;
  game::VehicleMenu* menu = nullptr;
  engine::Text* timer = nullptr;
  game::MissionManager* manager = nullptr;
  GameObject* holder = nullptr;
  GameObject* start = nullptr;
  // Kept in chain order: index i here is checkpoint i of the mission.
  std::vector<GameObject*> points;  // checkpoint transforms; their triggers sit in the holder

  // Builds everything but the manager's missions, which `mission` fills.
  void Build(Scene& s, const game::Mission& mission, int checkpoints, float gap = 20, float from = 20) {
    GameObject& canvas = s.CreateObject("Canves");
    canvas.setTag("Canves");
    menu = &canvas.AddComponent<game::VehicleMenu>();
    // The text gets a row of its own because the two are hidden separately: the row when the
    // mission has no countdown, the text when the chain ends.
    GameObject& row = canvas.CreateChild("Countdown Row");
    timer = &row.CreateChild("Countdown").AddComponent<engine::Text>();

    arrow = &s.CreateObject("Directional Arrow");
    arrowScript = &arrow->AddComponent<game::DirectionalArrowScript>();
    GameObject& h = s.CreateObject("GameManager");
    h.setTag("GameManager");
    hub = &h.AddComponent<game::GameManager>();
    // Only the arrow is set. The hub's missionManager stays empty, so a test can see the manager
    // fill it in.
    hub->directionalArrow = arrowScript;

    start = &s.CreateObject("Start");
    // Neither the position nor the turn is a default value, so a spawn point that was never copied
    // could not pass for the right one.
    start->transform().SetPosition({3, 0.5f, -4});
    start->transform().SetEulerAngles({0, 90, 0});
    holder = &s.CreateObject("Mission 0");
    // Hidden at first, so that finding it active later is the manager's doing.
    holder->SetActive(false);
    GameObject& unused = s.CreateObject("Mission 1");
    unused.SetActive(false);
    for (int i = 0; i < checkpoints; ++i) {
      GameObject& p = holder->CreateChild("Check " + std::to_string(i));
      // The gates stand in a row along z: with the defaults 20, 40, 60 and so on.
      p.transform().SetPosition({0, 1, from + gap * static_cast<float>(i)});
      // Wide across the track and thin along z, the way the car drives, so a car that drifts
      // sideways a little still passes through.
      p.AddComponent<engine::BoxCollider>(Vec3{8, 3, 1}).setTrigger(true);
      p.AddComponent<game::TriggerState>();
      points.push_back(&p);
    }
    GameObject& m = s.CreateObject("Mission Manager");
    manager = &m.AddComponent<game::MissionManager>();
    manager->canvasUi.timer = timer;
    manager->missionHolder = {holder, &unused};
    // The caller describes the mission before any object exists, so the start and the checkpoints
    // can only be filled in here, on a copy.
    game::Mission copy = mission;
    copy.startPosition = start;
    for (GameObject* p : points) copy.checkPoints.emplace_back(p);
    // Two missions go with the two holders. The second is left at its defaults and is there to
    // show that it is not the one running.
    manager->missions = {copy, game::Mission{}};
  }
};

game::Mission Chain() {
  game::Mission m;
  m.checkCheckPoint = true;
  return m;
}

TEST(MissionManager, PutsTheCarAtTheStartAndShowsItsHolder) {
  testing_support::SceneFixture f;
  MissionScene ms;
  f.StartScene([&](Scene& s) { ms.Build(s, Chain(), 3); });
  // The start's pose is handed to the vehicle menu as its spawn point and rotation; no car exists
  // in this scene.
  EXPECT_EQ(ms.menu->spawnPoint, Vec3(3, 0.5f, -4));
  EXPECT_NEAR(ms.menu->spawnRot.y, 90, 1e-3);
  EXPECT_TRUE(ms.holder->activeSelf());
  EXPECT_FALSE(ms.manager->missionHolder[1]->activeSelf()) << "only the running mission's holder";
  EXPECT_EQ(ms.manager->currCheckPointNumber, 0);
  EXPECT_EQ(ms.manager->gameManager.get(), ms.hub);
  EXPECT_EQ(ms.hub->missionManager.get(), ms.manager) << "hands itself to a hub that has none";
  EXPECT_EQ(ms.manager->directionalArrow.get(), ms.arrowScript);
  EXPECT_TRUE(f.engine.log().Contains("vehicleMenu Canves"));
  EXPECT_TRUE(ms.manager->disableConditon);
}

TEST(MissionManager, TheCountdownRowShowsOnlyForAMissionWithACountdown) {
  for (bool countdown : {false, true}) {
    SCOPED_TRACE(countdown ? "countdown" : "none");
    testing_support::SceneFixture f;
    MissionScene ms;
    game::Mission m;
    m.checkCompleteTime = countdown;
    m.completeTime = 9.6f;
    f.StartScene([&](Scene& s) { ms.Build(s, m, 0); });
    EXPECT_EQ(ms.timer->gameObject().parent()->activeSelf(), countdown);
    f.Frames(1);
    // The text shows whole seconds, padded to two digits: 9.6 less one frame gives 10, and three
    // seconds later about 6.6 gives 07. It is kept up to date even while its row is hidden.
    EXPECT_EQ(ms.timer->text(), "10");
    f.Seconds(3);
    EXPECT_EQ(ms.timer->text(), "07");
  }
}

TEST(MissionManager, TimeOverIsLoggedOnceThoughTheCountdownFallsOn) {
  struct Case {
    const char* name;
    bool countdown;
    int lines;
  };
  for (const Case& c : {Case{"with a countdown", true, 1}, Case{"without one", false, 0}}) {
    SCOPED_TRACE(c.name);
    testing_support::SceneFixture f;
    MissionScene ms;
    game::Mission m;
    m.checkCompleteTime = c.countdown;
    m.completeTime = 2;
    f.StartScene([&](Scene& s) { ms.Build(s, m, 0); });
    // Leaves about 0.1 s on the clock, so the line must not have been written yet.
    f.Seconds(1.9);
    EXPECT_EQ(Count(f.engine.log(), "LevevlFail"), 0);
    f.Seconds(5);
    EXPECT_EQ(Count(f.engine.log(), "LevevlFail"), c.lines);
    // 2 s less the 6.9 s that have run is about -4.9. This holds in both cases, so the clock runs
    // whether or not the mission has a countdown rule.
    EXPECT_LT(ms.manager->currentTime, -4.5f) << "the countdown keeps falling";
    // -4.9 goes to the nearest whole second, -5, and the two-digit padding comes after the sign.
    EXPECT_EQ(ms.timer->text(), "-05");
  }
}

TEST(MissionManager, TheMinimumSpeedLineRepeatsEveryFrameWhileSlower) {
  testing_support::SceneFixture f;
  MissionScene ms;
  game::Mission m;
  m.checkMinSpeed = true;
  m.minSpeed = 10;  // mph
  f.StartScene([&](Scene& s) { ms.Build(s, m, 0); });
  // Marks the end of the log after the scene has started, so lines written during the start do not
  // upset the exact count of 30.
  const uint64_t since = f.engine.log().end();
  f.Frames(30);  // standing at the start
  EXPECT_EQ(Count(f.engine.log(), "MinSpeed LevelFail", since), 30);
  // Written straight into the menu, which is where the manager reads the speed. The comparison is
  // strict, so 10 against a minimum of 10 logs nothing.
  ms.menu->carSpeed = 10;  // not slower: equal
  const uint64_t fast = f.engine.log().end();
  f.Frames(30);
  EXPECT_EQ(Count(f.engine.log(), "MinSpeed LevelFail", fast), 0);
}

TEST(MissionManager, TheEndChecksOfAFinishedChain) {
  struct Case {
    const char* name;
    bool countdown, maxSpeed;
    float completeTime, limit, carSpeed;
    // The first list must appear in the log and the second must not. The underscore is needed
    // because `not` is a keyword in C++.
    std::vector<std::string> lines, not_;
  };
  // The entry "Level " in the first case, with its trailing blank, rules out both "Level Fail" and
  // "Level Complete" at once.
  const Case cases[] = {
      {"no end rules", false, false, 10, 0, 0, {"LastCheck Collected"}, {"CompleteTime", "Level "}},
      {"countdown running", true, false, 10, 0, 0, {"CompleteTime Complete"}, {"CompleteTime Fail"}},
      {"a countdown of 0 never falls below its start", true, false, -0.f, 0, 0, {"CompleteTime Complete"}, {}},
      {"slower than the limit", false, true, 10, 30, 20, {"Level Fail"}, {"Level Complete"}},
      {"as fast as the limit", false, true, 10, 30, 30, {"Level Complete"}, {"Level Fail"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::SceneFixture f;
    MissionScene ms;
    game::Mission m = Chain();
    m.checkCompleteTime = c.countdown;
    m.checkMaxSpeed = c.maxSpeed;
    m.completeTime = c.completeTime;
    m.maxSpeed = c.limit;
    // With a single checkpoint, one call to NextCheckPoint passes the last one and runs the end
    // checks, so no car has to be driven.
    f.StartScene([&](Scene& s) { ms.Build(s, m, 1); });
    f.Frames(2);
    // Set right before the call with no frame in between, so the end checks see exactly this
    // speed.
    ms.menu->carSpeed = c.carSpeed;
    ms.manager->NextCheckPoint();
    for (const auto& l : c.lines) EXPECT_TRUE(f.engine.log().Contains(l)) << l;
    for (const auto& l : c.not_) EXPECT_FALSE(f.engine.log().Contains(l)) << l;
    EXPECT_FALSE(ms.timer->gameObject().activeSelf()) << "the countdown text hides";
  }
}

TEST(MissionManager, AMissionNumberPastTheTableIsReportedAndRunsNoRules) {
  testing_support::SceneFixture f;
  game::MissionManager* manager = nullptr;
  f.StartScene([&](Scene& s) {
    GameObject& hub = s.CreateObject("GameManager");
    hub.setTag("GameManager");
    hub.AddComponent<game::GameManager>();
    manager = &s.CreateObject("Mission Manager").AddComponent<game::MissionManager>();
    // The table below has one mission, whose only valid index is 0, so 2 lies past its end.
    manager->missionNumber = 2;
    manager->missions.resize(1);
    // A trap: if the manager fell back to mission 0, its minimum speed of 50 would log a MinSpeed
    // line in this scene, where nothing moves.
    manager->missions[0].checkMinSpeed = true;
    manager->missions[0].minSpeed = 50;
  });
  f.Seconds(1.5);
  EXPECT_TRUE(f.engine.log().Contains("no mission 2 among 1"));
  EXPECT_FALSE(f.engine.log().Contains("MinSpeed"));
  // Advancing must do nothing either, since there is no chain to advance along; the number stays
  // at 0.
  manager->NextCheckPoint();
  EXPECT_EQ(manager->currCheckPointNumber, 0);
}

// The mission's objects, made before the track's car so the track can build them.
struct MissionParts {
  MissionScene ms;
};

// A car driving straight along +z through the mission's trigger volumes.
struct DrivenMission : MissionParts, vehicle_test::VehicleTrack {
  // Bases are constructed in the order listed, so `ms` must sit in the first one: the track's
  // constructor already runs the lambda that fills it. As a member of this struct it would not
  // exist yet at that moment.
  explicit DrivenMission(const game::Mission& m, int checkpoints, bool secondCollider = true)
      : VehicleTrack({}, {0, 0.75f, 0}, [&](Scene& s, GameObject& car) {
          // A second collider under the same root enters each trigger too.
          if (secondCollider)
            car.CreateChild("FrontCollider").AddComponent<engine::BoxCollider>(Vec3{1.6f, 0.4f, 1}, Vec3{0, 0, 1.5f});
          // A gap of 25 starting at 15 puts the gates at z = 15, 40 and 65, and the car starts at
          // z = 0.
          ms.Build(s, m, checkpoints, 25, 15);
        }) {
    ms.menu->activateCar = false;  // the car is the track's
    // The menu is pointed at the track's car and controller by hand, in place of a car of its own.
    ms.menu->newVehicle = car;
    ms.menu->controller = controller;
  }
  // Drives until the car is past `z` metres or `limit` seconds pass.
  void DriveTo(float z, double limit = 30) {
    // The throttle is set once and not released, so the car keeps rolling during any time a test
    // runs afterwards.
    controller->SetInput({.throttle = 0.6f});
    RunUntil([&] { return position().z > z; }, limit);
  }
};

TEST(TriggerState, ThreeCheckpointsFinishOnTheThirdPassedThroughRealTriggers) {
  DrivenMission d(Chain(), 3);
  ASSERT_EQ(d.ms.manager->currCheckPointNumber, 0);
  EXPECT_FALSE(d.ms.arrowScript->Target) << "the first checkpoint is never a target";
  // One metre beyond the centres of the first two gates, at 15 and 40, and well short of the next
  // gate, so each step passes a single trigger.
  const float past[] = {16, 41};
  for (int i = 0; i < 2; ++i) {
    d.DriveTo(past[i]);
    d.Seconds(0.1);
    SCOPED_TRACE("past trigger " + std::to_string(i));
    EXPECT_EQ(d.ms.manager->currCheckPointNumber, i + 1) << "once, for both of the car's colliders";
    // Passing gate i points the arrow at gate i + 1: after gate 0 the target is points[1].
    EXPECT_EQ(d.ms.arrowScript->Target.get(), d.ms.points[static_cast<size_t>(i) + 1]);
    EXPECT_TRUE(d.ms.points[static_cast<size_t>(i)]->GetComponent<game::TriggerState>()->deactivateTrigger);
    EXPECT_FALSE(d.engine.log().Contains("LastCheck Collected"));
  }
  EXPECT_TRUE(d.ms.manager->isTriggerActive);
  d.DriveTo(66);
  d.Seconds(0.1);
  // The number ends at 3, one past the last index. The counts of one below and 3 here would both
  // be off if the second collider fired a trigger again.
  EXPECT_EQ(d.ms.manager->currCheckPointNumber, 3);
  EXPECT_EQ(Count(d.engine.log(), "LastCheck Collected"), 1);
  EXPECT_EQ(d.ms.arrowScript->Target.get(), d.ms.points[2]) << "the last target stays";
}

TEST(TriggerState, WithoutAChainEveryTriggerFiresOnceAndMovesNothing) {
  game::Mission m;  // checkCheckPoint false
  DrivenMission d(m, 3);
  d.DriveTo(66);
  d.Seconds(0.1);
  // A trigger switches itself off when the car passes, whether or not the mission has a chain;
  // only the manager's number and the arrow depend on the chain.
  for (GameObject* p : d.ms.points)
    EXPECT_TRUE(p->GetComponent<game::TriggerState>()->deactivateTrigger) << p->name();
  EXPECT_EQ(d.ms.manager->currCheckPointNumber, 0);
  EXPECT_FALSE(d.ms.arrowScript->Target);
  EXPECT_FALSE(d.engine.log().Contains("LastCheck Collected"));
}

TEST(TriggerState, OnlyThePlayersCarFiresIt) {
  DrivenMission d(Chain(), 1);
  // The tag is what a trigger knows the player's car by. The same car drives through the same kind
  // of gate here, so the missing tag alone explains the different result.
  d.car->setTag("Untagged");
  d.DriveTo(20);
  d.Seconds(0.1);
  // A car that does not count must not use the trigger up either: it stays ready for the player's.
  EXPECT_FALSE(d.ms.points[0]->GetComponent<game::TriggerState>()->deactivateTrigger);
  EXPECT_EQ(d.ms.manager->currCheckPointNumber, 0);
}

}  // namespace
