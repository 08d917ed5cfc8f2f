// The two end-of-run popups of the driving scene: rating and paying stars on
// completion, skipping a failed level for stars, and where each button leads.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/flow/Keys.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/Prefs.h"
#include "game/flow/SceneIndex.h"
#include "game/levels/GameHandler.h"
#include "game/levels/LevelFail.h"
#include "game/levels/LevelHandler.h"
#include "game/levels/RideCompelte.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using engine::GameObject;
using testing_support::SceneFixture;

namespace {

// Has to differ from every value a test stores; -1 is taken, since it stands for a level that is
// still locked.
constexpr int kAbsent = -99;  // "no such key" in the tables below
// Levels run from 0 to 39, so 39 is the last one in the tables and has no successor.
constexpr int kLevels = 40;

// The scene list of the game (boot, menu, driving, tutorial) with a driving
// scene holding the handler, 40 level roots, a moving car and both popups,
// hidden. Reloads of the driving scene are only counted.
struct Popups : SceneFixture {
  engine::Physics physics;
  GameHandler* gh = nullptr;
  RideCompelte* complete = nullptr;
  LevelFail* fail = nullptr;
  engine::Rigidbody* car = nullptr;
  // Tells a reload of the driving scene from never having left it, as the build index is the same
  // in both cases.
  int drivingBuilds = 0;
  // Build copies this and starSeconds into the popup, so a test has to change them before Start.
  bool rates = true;            // the complete popup's isLevelComplate
  float starSeconds = 0.1f;     // its animationClipSeconds

  // The order of the Add calls fixes the build indices: Boot 0, Main Menu 1, Driving 2, Tutorial
  // 3. They have to agree with the scene constants the tests pass and compare. The driving entry
  // captures this fixture, so Build runs against its members on each load.
  Popups() {
    physics.Install(engine);
    engine.resources().AddTemplate(std::string(LoadingScreen::kTemplate),
                                   [](GameObject& root) { root.AddComponent<LoadingScreen>(); });
    auto empty = [](engine::Scene& s) { s.CreateObject("Empty"); };
    engine.scenes().Add({"Boot", {empty}});
    engine.scenes().Add({"Main Menu", {empty}});
    engine.scenes().Add({"Driving", {[this](engine::Scene& s) { Build(s); }}});
    engine.scenes().Add({"Tutorial", {empty}});
  }
  // The crash count is static and outlives the fixture; without the reset one test's crashes would
  // leak into the next.
  ~Popups() { GameHandler::crashCount = 0; }

  engine::KeyValueStore& prefs() { return Prefs(engine); }
  // Skipping kAbsent leaves the key unwritten, so a table row can tell "never stored" from a
  // stored 0. Get is the counterpart and answers kAbsent for a missing key.
  void Set(std::string_view key, int v) {
    if (v != kAbsent) prefs().SetInt(key, v);
  }
  int Get(std::string_view key) { return prefs().GetInt(key, kAbsent); }

  // Starts the driving scene on the saved state the test has prepared; the
  // handler reads the level's earlier rating on the first frame.
  void Start(int loadLevel) {
    // Written before the scene starts, because the handler picks up the level and its rating as it
    // starts up.
    prefs().SetInt(keys::LoadLevel, loadLevel);
    engine.scenes().Start(scene::Driving);
    Frames(1);
    // Gives the popups a moving car to stop. It comes after Start has loaded the scene, since
    // Build is what sets the car pointer.
    car->SetVelocity({6, 0, 0});
  }

  void Build(engine::Scene& s) {
    // A second load leaves the new scene empty and the member pointers as they were, aimed at
    // objects of the scene that is gone. After a reload a test may read only the preferences, the
    // engine and this counter.
    if (++drivingBuilds > 1) return;
    GameObject& h = s.CreateObject("GameHandler");
    h.setTag(std::string(GameHandler::kTag));
    gh = &h.AddComponent<GameHandler>();
    for (int i = 0; i < 3; ++i) gh->crashDetect.push_back(&Hidden(s.CreateObject("Crash " + std::to_string(i))));

    GameObject& levels = s.CreateObject("Levels");
    auto& lh = levels.AddComponent<LevelHandler>();
    for (int i = 0; i < kLevels; ++i) lh.level.push_back(&Hidden(levels.CreateChild("Level " + std::to_string(i))));
    gh->levelHandler = &lh;

    GameObject& vehicle = s.CreateObject("Car");
    vehicle.transform().SetPosition({0, 10, 0});
    vehicle.AddComponent<engine::BoxCollider>(engine::Vec3{2, 1, 4});
    car = &vehicle.AddComponent<engine::Rigidbody>(1200.f);
    // With gravity on, the fall would add to the speed, and the checks for a stopped car could not
    // expect zero.
    car->setUseGravity(false);
    gh->vehicle = &vehicle;

    // Hidden before the component is added and its fields are filled in, so the popup's work on
    // being shown starts only when a test activates it, with everything wired.
    GameObject& done = Hidden(s.CreateObject("LevelComplete PopUp"));
    complete = &done.AddComponent<RideCompelte>();
    complete->gameHandler = gh;
    complete->isLevelComplate = rates;
    complete->animationClipSeconds = starSeconds;
    for (int i = 0; i < 3; ++i) complete->TotalStar.push_back(&Hidden(done.CreateChild("Star " + std::to_string(i))));
    gh->levelComplete = &done;

    GameObject& failed = Hidden(engine::UiBuilder::CreateCanvas(s, "LevelFail PopUp"));
    fail = &failed.AddComponent<LevelFail>();
    fail->gameHandler = gh;
    fail->skipLevelPanel = &Hidden(engine::UiBuilder::CreateChild(failed, "Skip Panel"));
    fail->useStarsButton = &engine::UiBuilder::AddButton(failed, "Use Stars", {}, "10");
    gh->levelFailPopUp = &failed;
  }
  // Hands back the same object, so that creating, hiding and storing it fit in one expression.
  static GameObject& Hidden(GameObject& o) {
    o.SetActive(false);
    return o;
  }

  int StarsShown() const {
    int n = 0;
    for (auto& s : complete->TotalStar) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  // Lets the loading screen finish; the driving scene's objects are gone
  // afterwards if it changed scenes.
  int SceneAfterLoading() {
    // Ten frames are enough for the loading screen to finish here. If no button started a load,
    // the index is simply that of the scene still running.
    Frames(10);
    return engine.scenes().active().buildIndex();
  }
};

TEST(LevelComplete, StoresTheBetterRatingAndPaysOnlyTheImprovementOnce) {
  struct Case {
    const char* what;
    int before, crashes, nextBefore;
    int stored, paid, nextAfter;
  };
  // A run rates 3 minus its crashes. The stored value is the larger of old and new, and only the
  // rise is paid, with a missing key counting as 0. One star before and a clean run now gives 3
  // stored and 3 - 1 = 2 paid, so the balance goes from 5 to 7. The next level is opened with 0 if
  // it was absent or -1, while an existing rating such as 2 is kept.
  const Case cases[] = {
      {"first completion ever, clean", kAbsent, 0, kAbsent, 3, 3, 0},
      {"unlocked, never rated, clean", 0, 0, kAbsent, 3, 3, 0},
      {"three stars again", 3, 0, 0, 3, 0, 0},
      {"one star before, clean now", 1, 0, 2, 3, 2, 2},
      {"one crash", 0, 1, -1, 2, 2, 0},
      {"worse than before keeps the better", 3, 2, kAbsent, 3, 0, 0},
      {"three crashes rate nothing", 2, 3, kAbsent, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Popups f;
    f.Set(keys::Level(7), c.before);
    f.Set(keys::Level(8), c.nextBefore);
    f.prefs().SetInt(keys::TotalStar, 5);
    f.Start(7);
    // Set after Start, because the handler resets the count when it starts up.
    GameHandler::crashCount = c.crashes;
    f.gh->levelComplete->SetActive(true);
    f.Seconds(1);
    EXPECT_EQ(f.Get(keys::Level(7)), c.stored);
    EXPECT_EQ(f.Get(keys::TotalStar), 5 + c.paid);
    EXPECT_EQ(f.Get(keys::Level(8)), c.nextAfter);
    // The stars shown are those of this run, not the stored rating: with 3 stored and two crashes,
    // one star appears while the 3 stays.
    EXPECT_EQ(f.StarsShown(), 3 - c.crashes);
    if (c.paid > 0) {
      EXPECT_TRUE(f.engine.log().Contains("Level " + std::to_string(c.stored) + "  Formula " + std::to_string(c.stored)));
      EXPECT_TRUE(f.engine.log().Contains("Total Star " + std::to_string(c.paid)));
    }
    // Shown a second time in the same run: nothing is paid again.
    f.gh->levelComplete->SetActive(false);
    // Showing the popup again runs its rating a second time with the same crash count, so a
    // payment that ignored the first one would show up in the balance.
    f.gh->levelComplete->SetActive(true);
    f.Frames(2);
    EXPECT_EQ(f.Get(keys::TotalStar), 5 + c.paid);
  }
}

// One crash leaves two stars to show, half a second apart. The checks fall at 0, 0.25, 0.75 and
// 2.75 seconds: one star, still one, two, and still two, since the third was not earned.
TEST(LevelComplete, StarsAppearOneClipLengthApartInOrder) {
  Popups f;
  f.starSeconds = 0.5f;
  f.Start(3);
  GameHandler::crashCount = 1;
  f.gh->levelComplete->SetActive(true);
  auto& stars = f.complete->TotalStar;
  // No frame has run since the popup was shown, so the first star has to come on within the
  // SetActive call itself.
  EXPECT_EQ(f.StarsShown(), 1);  // the first at once
  EXPECT_TRUE(stars[0]->activeSelf());
  f.Seconds(0.25);
  EXPECT_EQ(f.StarsShown(), 1);
  f.Seconds(0.5);
  EXPECT_TRUE(stars[1]->activeSelf());
  f.Seconds(2);
  EXPECT_EQ(f.StarsShown(), 2);
  EXPECT_FALSE(stars[2]->activeSelf());
}

TEST(LevelComplete, APopupThatDoesNotRateAndFreeModeTouchNoStars) {
  struct Case {
    const char* what;
    bool rates;
    int crashCount;
  } cases[] = {{"popup set not to rate", false, 0}, {"free mode counts no crashes", true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Popups f;
    f.rates = c.rates;
    f.Start(4);
    // Start has just put the count to 0, as no game mode is stored; -1 is the value the handler
    // gives it in free mode.
    GameHandler::crashCount = c.crashCount;
    f.gh->levelComplete->SetActive(true);
    f.Seconds(2);
    EXPECT_EQ(f.StarsShown(), 0);
    // HasKey rather than a value, because writing a 0 would already count as touching the stars.
    EXPECT_FALSE(f.prefs().HasKey(keys::TotalStar));
    EXPECT_FALSE(f.prefs().HasKey(keys::Level(4)));
  }
}

TEST(LevelComplete, ButtonsLeadOnceToTheRightSceneAndLevel) {
  struct Case {
    const char* op;
    int level;
    std::vector<std::pair<int, int>> groups;  // "GameMode"+k flags
    int scene, levelAfter, carSelected;
  };
  // Ten levels share one group flag. NextLevel looks at the group of the level it is about to
  // open: from 9 that is level 10 in group 1, so without that flag it goes to the menu, leaves the
  // level at 9 and selects car 1. From 39 there is no next level, so it goes to the menu with car
  // 3 even though group 4 is flagged.
  const Case cases[] = {
      {"NextLevel", 5, {{0, 1}}, scene::Driving, 6, kAbsent},
      {"NextLevel", 9, {{0, 1}}, scene::MainMenu, 9, 1},  // the next vehicle group is locked
      {"NextLevel", 9, {{0, 1}, {1, 1}}, scene::Driving, 10, kAbsent},
      {"NextLevel", 39, {{3, 1}, {4, 1}}, scene::MainMenu, 39, 3},  // the career is over
      {"Restart", 5, {{0, 1}}, scene::Driving, 5, kAbsent},
      {"Home", 5, {{0, 1}}, scene::MainMenu, 5, kAbsent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " from level " + std::to_string(c.level));
    Popups f;
    for (auto [group, flag] : c.groups) f.prefs().SetInt(keys::GameModeGroup(group), flag);
    f.Start(c.level);
    f.gh->levelComplete->SetActive(true);
    // The button has to set the time scale back to 1, or the next scene would start frozen.
    f.engine.time().timeScale = 0;  // paused behind the popup
    EXPECT_EQ(f.complete->Call(c.op), engine::CallResult::Ok);
    // A press that was not ignored would advance the level twice, from 5 to 7 instead of 6.
    f.complete->Call(c.op);  // a second press while loading
    EXPECT_EQ(f.engine.time().timeScale, 1);
    EXPECT_EQ(f.SceneAfterLoading(), c.scene);
    if (c.scene == scene::Driving) {
      EXPECT_EQ(f.drivingBuilds, 2);  // reloaded, not left as it was
    }
    EXPECT_EQ(f.Get(keys::LoadLevel), c.levelAfter);
    EXPECT_EQ(f.Get(keys::CarSelected), c.carSelected);
  }
}

// The level skipped comes from the build index of the scene, 2 - 2 = 0, and not from the stored
// level 6. The skip writes 0 over whatever was there, so even a rating of 3 drops to 0, unlike a
// completion, which keeps the better one.
TEST(LevelComplete, SkipLevelMarksTheScenesLevelPassedWithNoStars) {
  const struct {
    int before, after;
  } cases[] = {{kAbsent, 0}, {-1, 0}, {3, 0}};
  for (const auto& c : cases) {
    Popups f;
    f.Set(keys::Level(0), c.before);  // the driving scene is index 2: level 0
    f.Start(6);
    f.complete->SkipLevel();
    EXPECT_EQ(f.Get(keys::Level(0)), c.after) << c.before;
    EXPECT_FLOAT_EQ(f.car->velocity().Length(), 0);
  }
}

TEST(LevelFail, StarSkipNeedsTenStarsAndIsPaidOnce) {
  struct Case {
    const char* type;
    int balance;
    bool usable;
    int balanceAfter, levelAfter;
    bool leaves;
  };
  // A skip costs ten stars. With 25 the first press leaves 15, and a second payment would leave 5.
  // With 9 the button is disabled, and calling SkipLevel directly still changes nothing. The other
  // payment types leave both balance and level alone.
  const Case cases[] = {
      {"Star", 9, false, 9, 5, false},
      {"Star", 10, true, 0, 6, true},
      {"Star", 25, true, 15, 6, true},
      {"WatchVideo", 25, true, 25, 5, false},  // no reward service yet
      {"Nonsense", 25, true, 25, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " with " + std::to_string(c.balance));
    Popups f;
    f.prefs().SetInt(keys::TotalStar, c.balance);
    // Unlocks the group of level 5, so that a paid skip stays in the driving scene instead of
    // going to the menu.
    f.prefs().SetInt(keys::GameModeGroup(0), 1);
    f.Start(5);
    f.gh->levelFailPopUp->SetActive(true);
    EXPECT_EQ(f.fail->useStarsButton->interactable(), c.usable);
    f.fail->SkipLevel(c.type);
    // Ok only says that the method was found and called; it comes back for the refused rows as
    // well.
    EXPECT_EQ(f.fail->Call("SkipLevel", std::string(c.type)), engine::CallResult::Ok);  // pressed again
    EXPECT_EQ(f.Get(keys::TotalStar), c.balanceAfter);
    EXPECT_EQ(f.Get(keys::LoadLevel), c.levelAfter);
    if (!c.leaves) {
      EXPECT_TRUE(f.gh->levelFailPopUp->activeSelf());
    }
    // The same in each row, because a paid skip reloads the driving scene and a refused one never
    // leaves it. The build count on the next line is what separates the two.
    EXPECT_EQ(f.SceneAfterLoading(), scene::Driving);
    EXPECT_EQ(f.drivingBuilds, c.leaves ? 2 : 1);
  }
}

TEST(LevelFail, SkippingMarksTheLevelPassedAndMovesOn) {
  struct Case {
    const char* what;
    int level, before, nextBefore;
    std::vector<std::pair<int, int>> groups;
    int scene, levelAfter, stored, nextAfter, carSelected;
  };
  // Here the flag that counts is that of the skipped level's own group. Level 9 belongs to group
  // 0, which is flagged, so the skip drives on to 10 although group 1 is locked. Level 15 has no
  // flag for group 1: the stored level still moves to 16, but the menu opens with car 1. After 39
  // the level stays put and no key is written for a level 40.
  const Case cases[] = {
      {"a skip counts as passed with no stars", 5, 2, kAbsent, {{0, 1}}, scene::Driving, 6, 0, 0, kAbsent},
      {"locked level opened, rated next kept", 5, -1, 3, {{0, 1}}, scene::Driving, 6, 0, 3, kAbsent},
      {"into the next group", 9, kAbsent, kAbsent, {{0, 1}}, scene::Driving, 10, 0, 0, kAbsent},
      {"group locked: to the menu", 15, kAbsent, kAbsent, {}, scene::MainMenu, 16, 0, 0, 1},
      {"last level: to the menu", 39, kAbsent, kAbsent, {{3, 1}}, scene::MainMenu, 39, 0, kAbsent, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Popups f;
    f.Set(keys::Level(c.level), c.before);
    f.Set(keys::Level(c.level + 1), c.nextBefore);
    for (auto [group, flag] : c.groups) f.prefs().SetInt(keys::GameModeGroup(group), flag);
    // Exactly the price of one skip, so the balance has to end at 0.
    f.prefs().SetInt(keys::TotalStar, 10);
    f.Start(c.level);
    f.gh->levelFailPopUp->SetActive(true);
    EXPECT_EQ(f.fail->Call("SkipLevel", std::string(LevelFail::kPayWithStars)), engine::CallResult::Ok);
    EXPECT_EQ(f.SceneAfterLoading(), c.scene);
    EXPECT_EQ(f.Get(keys::TotalStar), 0);
    EXPECT_EQ(f.Get(keys::LoadLevel), c.levelAfter);
    EXPECT_EQ(f.Get(keys::Level(c.level)), c.stored);
    EXPECT_EQ(f.Get(keys::Level(c.level + 1)), c.nextAfter);
    EXPECT_EQ(f.Get(keys::CarSelected), c.carSelected);
  }
}

TEST(LevelFail, RestartAndHomeLeadToTheirScenes) {
  const struct {
    const char* op;
    int scene;
  } cases[] = {{"Restart", scene::Driving}, {"Home", scene::MainMenu}};
  for (const auto& c : cases) {
    Popups f;
    f.Start(5);
    f.gh->levelFailPopUp->SetActive(true);
    f.engine.time().timeScale = 0;
    EXPECT_EQ(f.fail->Call(c.op), engine::CallResult::Ok) << c.op;
    EXPECT_EQ(f.engine.time().timeScale, 1) << c.op;
    EXPECT_EQ(f.SceneAfterLoading(), c.scene) << c.op;
    // Neither button moves the stored level on: Restart plays 5 again and Home leaves it selected.
    EXPECT_EQ(f.Get(keys::LoadLevel), 5) << c.op;
  }
}

TEST(LevelFail, NeverShownOverACompletedLevelAndOpensTheSkipPanel) {
  Popups f;
  f.Start(5);
  f.gh->levelComplete->SetActive(true);
  f.gh->levelFailPopUp->SetActive(true);
  // The failure popup switches itself off while it is being shown, before a frame runs, because
  // the completion popup is already active.
  EXPECT_FALSE(f.gh->levelFailPopUp->activeSelf());

  // A fresh fixture, because in the first one the completion popup is active and would keep the
  // failure popup away.
  Popups g;
  g.Start(5);
  g.gh->levelFailPopUp->SetActive(true);
  EXPECT_TRUE(g.gh->levelFailPopUp->activeSelf());
  EXPECT_FALSE(g.fail->skipLevelPanel->activeSelf());
  EXPECT_EQ(g.fail->Call("SkipLevelButton"), engine::CallResult::Ok);
  EXPECT_TRUE(g.fail->skipLevelPanel->activeSelf());
}

TEST(Popups, ShowingEitherPopupStopsTheCar) {
  for (bool completed : {true, false}) {
    SCOPED_TRACE(completed ? "complete" : "fail");
    Popups f;
    f.Start(5);
    f.Frames(1);
    // Rules out a car that had stopped by itself, which would make the zero below prove nothing.
    ASSERT_GT(f.car->velocity().Length(), 5);  // still driving
    (completed ? f.gh->levelComplete : f.gh->levelFailPopUp)->SetActive(true);
    // Stopped within the SetActive call, with no frame in between.
    EXPECT_FLOAT_EQ(f.car->velocity().Length(), 0);
    // The car must also stay at rest afterwards; a few physics steps would reveal a velocity that
    // came back.
    f.Frames(3);
    EXPECT_LT(f.car->velocity().Length(), 1e-3f);
  }
}

}  // namespace
