// The rules of a parking run that need no driving: sensors, referee,
// indicators, mode, lights and the guidance arrow.

#include <gtest/gtest.h>

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/levels/DirectionalArrowScript.h"
#include "game/levels/GameControl.h"
#include "game/levels/GameHandler.h"
#include "game/levels/GearBox.h"
#include "game/levels/ParkingPosition.h"
#include "game/levels/PrakingLightsEffects.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using testing_support::SceneFixture;

namespace {

// A driving-scene skeleton: the handler, the referee, the park control, the
// two popups, three indicators and a gear selector.
struct RunFixture : SceneFixture {
  GameHandler* gh = nullptr;
  GameControl* referee = nullptr;
  engine::Slider* gear = nullptr;
  // The extra callback runs at the end of the scene build, so what it creates exists before the
  // first frame.
  explicit RunFixture(std::function<void(engine::Scene&)> extra = {}) {
    StartScene([&](engine::Scene& s) {
      GameObject& h = s.CreateObject("GameHandler");
      h.setTag("GameHandler");
      gh = &h.AddComponent<GameHandler>();
      referee = &h.AddComponent<GameControl>();
      referee->gameHandler = gh;
      // Creates the object switched off, so a test that later finds it active knows that the code
      // under test showed it.
      auto hidden = [&](const char* name) {
        GameObject& o = s.CreateObject(name);
        o.SetActive(false);
        return engine::Ref<GameObject>(o);
      };
      gh->ParkButton = hidden("Park");
      gh->levelComplete = hidden("LevelComplete PopUp");
      gh->levelFailPopUp = hidden("LevelFail PopUp");
      for (int i = 0; i < 3; ++i) gh->crashDetect.push_back(hidden(("Crash " + std::to_string(i)).c_str()));
      GameObject& canvas = engine::UiBuilder::CreateCanvas(s, "Canvas");
      // Position 0 is drive, 1 park and 2 reverse. The run begins in drive, so no test completes a
      // level without moving the selector first.
      gear = &engine::UiBuilder::AddSlider(canvas, "Gear", {}, 0, 2, 0);
      gear->setWholeNumbers(true);
      gh->geaBox = &gear->gameObject();
      if (extra) extra(s);
    });
    // Lets the components start up. The handler also resets the static crash count here, so a
    // count left by an earlier test does no harm.
    Frames(1);
  }
};

// Calls the sensor rules directly, without physics. Enter needs the right pair of trigger and car
// end, while Exit looks at the trigger alone and clears its flag whatever left.
TEST(BaySensor, MatchingCarCollidersSetFlagsAndAnyExitClearsThem) {
  RunFixture f;
  GameHandler& gh = *f.gh;
  BaySensor::Enter(gh, BaySensor::kFront, BaySensor::kCarRear);  // the wrong end of the car
  EXPECT_FALSE(gh.isFrontTriggered);
  BaySensor::Enter(gh, BaySensor::kFront, BaySensor::kCarFront);
  EXPECT_TRUE(gh.isFrontTriggered);
  EXPECT_FALSE(gh.isRearTriggered);
  BaySensor::Enter(gh, BaySensor::kRear, BaySensor::kCarRear);
  EXPECT_TRUE(gh.isRearTriggered);
  BaySensor::Exit(gh, BaySensor::kFront);  // whatever left, the front flag goes
  EXPECT_FALSE(gh.isFrontTriggered);
  EXPECT_TRUE(gh.isRearTriggered);
  // The front flag was cleared just above, so it would show if an unknown trigger name were taken
  // for the front one.
  BaySensor::Enter(gh, "Some Other Trigger", BaySensor::kCarFront);
  EXPECT_FALSE(gh.isFrontTriggered);
}

// Both flags are needed before anything happens. Then the selector decides: outside park the
// control is shown and the referee keeps waiting, and in park it hides the control, shows the
// completion popup and switches itself off.
TEST(Referee, CompletesOnlyInParkAndShowsTheParkControlWhileWaiting) {
  RunFixture f;
  GameHandler& gh = *f.gh;
  gh.isFrontTriggered = true;
  f.Frames(1);
  EXPECT_FALSE(gh.ParkButton->activeSelf());  // only the front is in
  gh.isRearTriggered = true;
  f.gear->SetValue(0);  // drive: show the control and wait
  f.Frames(5);
  EXPECT_TRUE(gh.ParkButton->activeSelf());
  EXPECT_FALSE(gh.levelComplete->activeSelf());
  f.gear->SetValue(1);
  f.Frames(1);
  EXPECT_TRUE(gh.levelComplete->activeSelf());
  EXPECT_FALSE(gh.ParkButton->activeSelf());
  EXPECT_FALSE(f.referee->enabled());  // a later crash cannot fail a completed level
  // Three crashes would normally bring up the failure popup; with the referee disabled nothing
  // reacts to them.
  GameHandler::crashCount = 3;
  f.Frames(1);
  EXPECT_FALSE(gh.levelFailPopUp->activeSelf());
}

TEST(Referee, InTheTutorialTheFirstStopHandsOverInstead) {
  RunFixture f([](engine::Scene& s) { s.CreateObject("Guide"); });
  GameHandler& gh = *f.gh;
  // A guide set on the handler is what marks the tutorial. It has to be in place before the flags
  // and the gear allow a stop, or the next frame would complete the level in the usual way.
  gh.guideManager = f.engine.FindPath("Guide");
  gh.isFrontTriggered = gh.isRearTriggered = true;
  f.gear->SetValue(1);
  f.Frames(1);
  EXPECT_TRUE(f.referee->isLevelComplate);
  EXPECT_TRUE(gh.ParkButton->activeSelf());
  EXPECT_FALSE(gh.levelComplete->activeSelf());
}

TEST(Referee, IndicatorsFollowTheCrashCountAndTheThirdFails) {
  RunFixture f;
  GameHandler& gh = *f.gh;
  // Indicator i is on while the count is above i, so a count of 2 lights 0 and 1. The rows share
  // one scene and have to stay in rising order, because the last one fails the level.
  const struct {
    int count;
    bool shown[3];
    bool failed;
  } cases[] = {{0, {false, false, false}, false},
               {1, {true, false, false}, false},
               {2, {true, true, false}, false},
               {3, {true, true, true}, true}};
  for (const auto& c : cases) {
    GameHandler::crashCount = c.count;
    f.Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gh.crashDetect[i]->activeSelf(), c.shown[i]) << c.count << " " << i;
    EXPECT_EQ(gh.levelFailPopUp->activeSelf(), c.failed) << c.count;
  }
}

TEST(GameHandler, ModeDecidesCrashCountingAndLoadsTheEarlierRating) {
  struct Case {
    const char* mode;
    int crashCount;
    int states;
  };
  // In parking modes the handler loads the stored rating of level 7, which is 2. In free mode the
  // count becomes -1, which keeps the completion popup from rating. An unknown mode counts crashes
  // from 0 but loads no rating.
  const Case cases[] = {
      {nullptr, 0, 2},  // no key: parking levels
      {"ParkingLevels", 0, 2},
      {"Wheel", 0, 2},  // the steering control shares the key: still a parking run
      {"FreeMode", -1, 0},
      {"Something", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode ? c.mode : "absent");
    SceneFixture f;
    auto& prefs = Prefs(f.engine);
    if (c.mode) prefs.SetString(keys::GameMode, c.mode);
    prefs.SetInt(keys::LoadLevel, 7);
    prefs.SetInt(keys::Level(7), 2);
    // Any row that failed to set the count would still show this 2, which no row expects.
    GameHandler::crashCount = 2;  // left over from an earlier run
    GameHandler* gh = nullptr;
    f.StartScene([&](engine::Scene& s) { gh = &s.CreateObject("GH").AddComponent<GameHandler>(); });
    f.Frames(1);
    EXPECT_EQ(GameHandler::crashCount, c.crashCount);
    EXPECT_EQ(gh->statesOfCurrLevel, c.states);
  }
  // This fixture does not reset the static count, and the free mode row has set it to -1 on the
  // way.
  GameHandler::crashCount = 0;
}

// The slider's value is the index into the labels, so they have to be added in the order D, P, R.
TEST(GearBox, TheSelectedPositionsLabelIsAmberTheOthersWhite) {
  SceneFixture f;
  GearBox* box = nullptr;
  f.StartScene([&](engine::Scene& s) {
    GameObject& canvas = engine::UiBuilder::CreateCanvas(s, "Canvas");
    auto& slider = engine::UiBuilder::AddSlider(canvas, "Gear", {}, 0, 2, 1);
    box = &canvas.AddComponent<GearBox>();
    box->gearBox = &slider;
    for (const char* n : {"D", "P", "R"}) box->labels.push_back(&engine::UiBuilder::AddText(canvas, n, {}, n));
  });
  // The slider was created at 1 and SwitchGear has not been called yet, so the colouring has to
  // happen at startup too.
  EXPECT_EQ(box->labels[1]->color(), GearBox::kSelected);  // at creation
  box->gearBox->SetValue(2);
  // Called by hand, since the test connects no listener to the slider.
  box->SwitchGear();
  EXPECT_EQ(box->labels[0]->color(), GearBox::kOther);
  EXPECT_EQ(box->labels[1]->color(), GearBox::kOther);
  EXPECT_EQ(box->labels[2]->color(), GearBox::kSelected);
  EXPECT_FLOAT_EQ(GearBox::kSelected.r, 254 / 255.f);
}

TEST(ParkingLights, ComeOnInSequenceAndGoOutWhenDisabled) {
  SceneFixture f;
  PrakingLightsEffects* fx = nullptr;
  f.StartScene([&](engine::Scene& s) {
    GameObject& bay = s.CreateObject("Bay");
    fx = &bay.AddComponent<PrakingLightsEffects>();
    for (int i = 0; i < 4; ++i) {
      GameObject& l = bay.CreateChild("Light " + std::to_string(i));
      l.SetActive(false);
      fx->lights.push_back(&l);
    }
  });
  auto lit = [&] {
    int n = 0;
    for (auto& l : fx->lights) n += l->activeSelf() ? 1 : 0;
    return n;
  };
  // Times count from the start of the scene. Between 1.5 and 2.4 seconds two more lights come on,
  // and once all four are lit they stay so.
  const struct {
    double at;
    int lights;
  } timeline[] = {{0.5, 0}, {1.0, 1}, {1.5, 2}, {2.1, 3}, {2.4, 4}, {5.0, 4}};
  double t = 0;
  for (const auto& step : timeline) {
    // Seconds advances by a span, so the time already spent is taken off: the step from 1.5 to 2.1
    // runs 0.6 seconds.
    f.Seconds(step.at - t);
    t = step.at;
    EXPECT_EQ(lit(), step.lights) << "at " << step.at << " s";
  }
  fx->setEnabled(false);
  EXPECT_EQ(lit(), 0);
  fx->setEnabled(true);  // the sequence starts again
  // As in the first row of the timeline, half a second is too early for any light, so a sequence
  // that carried on from where it stopped would be noticed.
  f.Seconds(0.5);
  EXPECT_EQ(lit(), 0);
}

TEST(GuidanceArrow, TurnsTowardItsTargetFasterWithMoreDampingAndNotAtZero) {
  // Each call builds its own scene, so the arrow sets out from yaw 0 every time and the results
  // after half a second can be compared.
  auto heading = [](float damping) {
    SceneFixture f;
    DirectionalArrowScript* arrow = nullptr;
    f.StartScene([&](engine::Scene& s) {
      arrow = &s.CreateObject("Arrow").AddComponent<DirectionalArrowScript>();
      arrow->damping = damping;
      GameObject& target = s.CreateObject("Bay");
      target.transform().SetPosition({10, 0, 0});  // due right: yaw 90
      arrow->Target = &target;
    });
    f.Seconds(0.5);
    return arrow->transform().eulerAngles().y;
  };
  EXPECT_NEAR(heading(0), 0, 1e-3);
  float slow = heading(1), fast = heading(8);
  EXPECT_GT(slow, 1);
  EXPECT_GT(fast, slow);
  // However strong the damping, the turn must not overshoot the target at 90 degrees; the 0.01
  // only allows for rounding.
  EXPECT_LE(fast, 90.01f);
}

// The arrow rides over the player's car wherever it goes: its offset turns
// with the car's heading, but not with roll, so over a car on its roof it
// still floats above.
TEST(GuidanceArrow, RidesOverThePlayersCarTurningWithItsHeadingOnly) {
  SceneFixture f;
  DirectionalArrowScript* arrow = nullptr;
  GameObject* car = nullptr;
  f.StartScene([&](engine::Scene& s) {
    auto& gh = s.CreateObject("GameHandler").AddComponent<GameHandler>();
    car = &s.CreateObject("Car");
    gh.vehicle = car;
    arrow = &s.CreateObject("Arrow").AddComponent<DirectionalArrowScript>();
    arrow->gameManager = &gh;
    arrow->rideOffset = {0, 2.5f, 1.5f};
  });
  // The offset is 2.5 up and 1.5 ahead. At yaw 90 ahead is +x, so x becomes 20 + 1.5 = 21.5 and
  // the height 0.8 + 2.5 = 3.3. On its roof the car still gets 0.6 + 2.5 = 3.1; had the roll been
  // applied, the arrow would sit at -1.9, below the car.
  const struct {
    Vec3 at;
    Quat turn;
    Vec3 arrowAt;
  } poses[] = {
      {{0, 0.8f, -12}, Quat::Euler(0, 0, 0), {0, 3.3f, -10.5f}},
      {{20, 0.8f, 5}, Quat::Euler(0, 90, 0), {21.5f, 3.3f, 5}},     // facing +x
      {{-4, 0.6f, 30}, Quat::Euler(0, 0, 180), {-4, 3.1f, 31.5f}},  // on its roof
  };
  for (const auto& p : poses) {
    car->transform().SetPositionAndRotation(p.at, p.turn);
    // The arrow takes up the car's new pose in its own update, so a frame has to pass before its
    // position is read.
    f.Frames(1);
    Vec3 got = arrow->transform().position();
    EXPECT_NEAR(engine::Distance(got, p.arrowAt), 0, 1e-3f) << got.x << " " << got.y << " " << got.z;
  }
}

}  // namespace
