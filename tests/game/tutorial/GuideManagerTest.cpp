// The tutorial's step table in a bare scene: stand-in objects for the
// screens, the car (an empty object the test moves) and the cameras.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/Keys.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/Prefs.h"
#include "game/levels/GameControl.h"
#include "game/levels/GameHandler.h"
#include "game/tutorial/GuideManager.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using engine::GameObject;
using testing_support::SceneFixture;

namespace {

// The fixture registers four scenes and builds the tutorial scene from plain objects, so that each
// test can drive the guide by hand. Begin starts that scene, Build creates and wires its objects,
// and the tests then press on with NextScreen_, move the car or let time pass. The guide's step
// number, the active flags of screens and props, and the stored completion flag show the outcome.
// Preferences that the guide reads at its start must be set before Begin.
struct Tutorial : SceneFixture {
  GuideManager* guide = nullptr;
  GameObject* car = nullptr;
  GameObject* start = nullptr;
  GameObject* arrow = nullptr;
  GameObject* spot = nullptr;
  GameObject* parkingCamera = nullptr;
  GameObject* tempGearBox = nullptr;
  GameObject* dragScreen = nullptr;
  std::vector<GameObject*> screens;

  Tutorial() {
    engine.resources().AddTemplate(std::string(LoadingScreen::kTemplate),
                                   [](GameObject& root) { root.AddComponent<LoadingScreen>(); });
    auto empty = [](engine::Scene& s) { s.CreateObject("Empty"); };
    // The order of registration gives the build indices: Tutorial is 3, which Begin starts, and
    // Main Menu is 1, where the finished tutorial must end up.
    engine.scenes().Add({"Boot", {empty}});
    engine.scenes().Add({"Main Menu", {empty}});
    engine.scenes().Add({"Driving", {empty}});
    engine.scenes().Add({"Tutorial", {[this](engine::Scene& s) { Build(s); }}});
  }
  void Begin(int screenActiveAtStart = -1) {
    // The number has to be stored before the scene starts, because Build runs as the scene's
    // callback and reads it there. With -1 it matches no index, and every screen starts hidden.
    activeAtStart_ = screenActiveAtStart;
    engine.scenes().Start(3);
    Frames(1);
  }
  void Build(engine::Scene& s) {
    auto& gh = s.CreateObject("GameHandler").AddComponent<GameHandler>();
    car = &s.CreateObject("Car");
    gh.vehicle = car;
    arrow = &s.CreateObject("Arrow");
    gh.directionArrow = arrow;
    start = &s.CreateObject("Start");
    spot = &s.CreateObject("Spot");
    // The spot starts hidden, so finding it shown proves that the guide did it.
    spot->SetActive(false);
    spot->transform().SetPosition({0, 0, 20});
    parkingCamera = &s.CreateObject("Parking Camera");
    parkingCamera->SetActive(false);
    tempGearBox = &s.CreateObject("Temp Gear Box");
    tempGearBox->SetActive(false);
    dragScreen = &s.CreateObject("Drag Screen");
    dragScreen->SetActive(false);
    GameObject& g = s.CreateObject("Guide");
    guide = &g.AddComponent<GuideManager>();
    guide->gameHandler = &gh;
    guide->vehicleStart = start;
    guide->parkingPosition = spot;
    guide->parkingcamera = parkingCamera;
    guide->tempGearBox = tempGearBox;
    guide->dragScreen = dragScreen;
    // Build makes new objects each time it runs, so pointers from an earlier run must go first.
    screens.clear();
    for (int i = 0; i < 11; ++i) {
      GameObject& screen = g.CreateChild("Screen " + std::to_string(i));
      screen.SetActive(i == activeAtStart_);
      screens.push_back(&screen);
      guide->guideScreen.emplace_back(&screen);
    }
  }
  // Presses "continue" until the tutorial stands at `step`.
  void AdvanceTo(int step) {
    // The loop compares for equality because the step numbers do not simply rise: 100 comes
    // between 8 and 9. The guard ends it after 20 presses if the step is never reached.
    for (int guard = 0; guide->guideStates != step && guard < 20; ++guard) guide->NextScreen_();
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_EQ(guide->guideStates, step);
  }
  std::vector<int> ShownScreens() const {
    std::vector<int> shown;
    for (size_t i = 0; i < screens.size(); ++i)
      if (screens[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }

 private:
  int activeAtStart_ = -1;
};

}  // namespace

TEST(GuideManager, AFinishedTutorialSwitchesItselfOffAndShowsTheStartControl) {
  Tutorial t;
  // The completion flag is read when the guide starts, so it is stored before Begin.
  Prefs(t.engine).SetInt(keys::IsGuideComplete, 1);
  t.Begin();
  EXPECT_FALSE(t.guide->gameObject().activeSelf());
  EXPECT_TRUE(t.start->activeSelf());
  EXPECT_FALSE(t.spot->activeSelf());
  EXPECT_EQ(t.guide->guideStates, -1);
}

TEST(GuideManager, AnUnfinishedTutorialHidesTheStartControlAndTheArrowAndShowsTheSpot) {
  Tutorial t;
  t.Begin();
  EXPECT_TRUE(t.guide->gameObject().activeSelf());
  EXPECT_FALSE(t.start->activeSelf());
  EXPECT_FALSE(t.arrow->activeSelf());
  EXPECT_TRUE(t.spot->activeSelf());
  EXPECT_EQ(t.guide->guideStates, -1);
}

TEST(GuideManager, TheFirstCallShowsScreenZeroAndHidesNothingElse) {
  Tutorial t;
  t.Begin(5);  // a screen left showing by the scene
  // At step -1 there is no earlier screen to hide, so screen 5 stays up beside screen 0.
  t.guide->NextScreen_();
  EXPECT_EQ(t.guide->guideStates, 0);
  EXPECT_EQ(t.ShownScreens(), (std::vector<int>{0, 5}));
}

TEST(GuideManager, StepsFollowTheTableAndTheGearSwitchEndsStepTen) {
  Tutorial t;
  t.Begin();
  // Each row is one press: the step before, the step after and the screens then showing. Up to
  // step 6 the screen has the number of the step. Step 7 shows none, and steps 8 and 10 show
  // screens 7 and 9, one behind the step.
  struct Row {
    int before, after;
    std::vector<int> shown;
  };
  // Screen 8 stays up through step 100 (it hides screen 7, already gone).
  const std::vector<Row> rows{{-1, 0, {0}},  {0, 1, {1}},  {1, 2, {2}},    {2, 3, {3}},   {3, 4, {4}},
                              {4, 5, {5}},   {5, 6, {6}},  {6, 7, {}},     {7, 8, {7}},   {8, 100, {8}},
                              {100, 9, {8}}, {9, 10, {9}}};
  for (const Row& r : rows) {
    ASSERT_EQ(t.guide->guideStates, r.before);
    t.guide->NextScreen_();
    EXPECT_EQ(t.guide->guideStates, r.after) << "from " << r.before;
    EXPECT_EQ(t.ShownScreens(), r.shown) << "from " << r.before;
    // The props are tied to steps, not to screens: the gear box belongs to step 2 alone, the drag
    // screen to step 6, and the arrow stays from step 4 through 7.
    EXPECT_EQ(t.tempGearBox->activeSelf(), r.after == 2) << "from " << r.before;
    EXPECT_EQ(t.dragScreen->activeSelf(), r.after == 6) << "from " << r.before;
    EXPECT_EQ(t.arrow->activeSelf(), r.after >= 4 && r.after <= 7) << "from " << r.before;
  }
  EXPECT_TRUE(t.parkingCamera->activeSelf());
  // 3 s to the switch, 1 s more to the next step, which shows screen 10.
  t.Seconds(3.9);
  // 3.9 s is just short of the 3 + 1 = 4 s needed, and the following 0.2 s passes that point
  // without another press.
  EXPECT_EQ(t.guide->guideStates, 10);
  t.Seconds(0.2);
  EXPECT_EQ(t.guide->guideStates, GuideManager::kFinalStep);
  EXPECT_EQ(t.ShownScreens(), (std::vector<int>{10}));
  // The default of -1 shows that nothing has been stored yet. Reaching the last screen is not
  // enough; the press that follows it writes the flag.
  EXPECT_EQ(Prefs(t.engine).GetInt(keys::IsGuideComplete, -1), -1);
  t.guide->NextScreen_();
  EXPECT_EQ(Prefs(t.engine).GetInt(keys::IsGuideComplete, -1), 1);
  // The scene change takes time, so the active scene is read only after 2 s.
  t.Seconds(2);
  EXPECT_EQ(t.engine.scenes().active().buildIndex(), 1);
}

TEST(GuideManager, AStepOutsideTheTableDoesNothing) {
  Tutorial t;
  t.Begin();
  // 42 has no entry in the step table, so a press must leave both the number and the screens
  // alone.
  t.guide->guideStates = 42;
  t.guide->NextScreen_();
  EXPECT_EQ(t.guide->guideStates, 42);
  EXPECT_TRUE(t.ShownScreens().empty());
}

TEST(GuideManager, TheAutoDriveStopsInTheFrameTheCarComesWithinThreeMetres) {
  Tutorial t;
  t.Begin();
  // Entering step 7 starts the auto drive and the distance watch, without a movement button being
  // pressed.
  t.AdvanceTo(7);
  EXPECT_TRUE(t.guide->autoDriveRunning);
  EXPECT_TRUE(t.guide->calculateParkingDistance);
  t.car->transform().SetPosition({0, 0, 16.9f});  // 3.1 m short
  t.Frames(3);
  EXPECT_EQ(t.guide->guideStates, 7);
  // The spot lies at z = 20, so 17 leaves exactly 3 m and the limit itself counts as arrived. At
  // 16.9 the gap is 3.1 m, and three frames change nothing.
  t.car->transform().SetPosition({0, 0, 17.0f});  // exactly 3 m
  t.Frames(1);
  EXPECT_EQ(t.guide->guideStates, 8);
  EXPECT_FALSE(t.guide->autoDriveRunning);
  EXPECT_FALSE(t.guide->calculateParkingDistance);
  // The watch has ended: standing on the spot moves nothing on.
  t.car->transform().SetPosition({0, 0, 20});
  t.Frames(3);
  EXPECT_EQ(t.guide->guideStates, 8);
}

TEST(GuideManager, OnlyForwardAndBackwardStartTheAutoDrive) {
  // The direction is compared exactly, including case, so "Forward" starts nothing.
  for (const char* direction : {"sideways", "", "Forward"}) {
    Tutorial t;
    t.Begin();
    t.guide->VehicleMovementButton(direction);
    EXPECT_FALSE(t.guide->autoDriveRunning) << direction;
  }
  for (const char* direction : {"forward", "backward"}) {
    // Each direction gets a fresh tutorial, since a drive started by the first would make the
    // second check pass by itself.
    Tutorial t;
    t.Begin();
    t.guide->VehicleMovementButton(direction);
    EXPECT_TRUE(t.guide->autoDriveRunning) << direction;
  }
}

TEST(GuideManager, ChoosingALanguageHidesItsPanelAndShowsTheFirstScreen) {
  Tutorial t;
  t.Begin();
  GameObject& panel = t.scene().CreateObject("Language Panel");
  t.guide->languagePanel = &panel;
  // Choosing a language also makes the first step, from -1 to 0, so no separate press is needed.
  t.guide->SelectLanguage(1);
  EXPECT_EQ(t.guide->langunageIndex, 1);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(t.guide->guideStates, 0);
}

TEST(GuideManager, TheRefereeMovesTheTutorialOnOnceWhenTheCarFirstStandsInTheBay) {
  Tutorial t;
  t.Begin();
  auto* gh = t.scene().FindPath("GameHandler")->GetComponent<GameHandler>();
  auto& referee = gh->gameObject().AddComponent<GameControl>();
  referee.gameHandler = gh;
  // The handler holds the guide's object rather than its component, so the referee has to get at
  // the tutorial through that object.
  gh->guideManager = &t.guide->gameObject();
  t.Frames(3);
  EXPECT_EQ(t.guide->guideStates, -1);  // not in the bay yet
  gh->isFrontTriggered = gh->isRearTriggered = true;  // the bay's sensors, a car at rest
  // Both sensor flags stay set for all five frames, yet the tutorial stands at 0 and not at 4: the
  // referee moves it on once, not once per frame.
  t.Frames(5);
  EXPECT_EQ(t.guide->guideStates, 0);
}
