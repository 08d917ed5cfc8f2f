// The menu scenes built from their files in the real game: each builds
// without an error line, and the main menu's modal popups cover the new-game
// button as they cover every other menu control.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/curbster/ScriptRunner.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/NewGame.h"
#include "game/ui/CarSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/Image.h"
#include "tests/app/AppTestSupport.h"

using testing_support::StartGame;
using testing_support::TempFolder;

namespace {

struct RunOutcome {
  int code;
  std::string err;
};

RunOutcome RunText(curbster::GameApp& app, const std::string& text) {
  std::ostringstream out, err;
  curbster::ScriptRunner runner(app, out, err);
  int code = runner.Run(text, "t.cbs");
  return {code, err.str()};
}

std::string ErrorsSince(const engine::Log& log, uint64_t since) {
  std::string errors;
  for (uint64_t i = std::max(since, log.begin()); i < log.end(); ++i)
    if (log.at(i)->error) errors += log.at(i)->text + "\n";
  return errors;
}

TEST(MenuSceneFiles, EachMenuSceneAndTheLoadingScreenBuildWithoutAnErrorLine) {
  TempFolder dir;
  auto app = StartGame(dir.path);
  auto& log = app->engine().log();
  // The templates file is read as the game starts.
  EXPECT_EQ(ErrorsSince(log, 0), "");
  for (const char* scene : {"1", "3", "4"}) {
    uint64_t since = log.end();
    RunOutcome r = RunText(*app, std::string("load-scene ") + scene + "\nframes 2\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ErrorsSince(log, since), "") << "scene " << scene;
  }

  uint64_t since = log.end();
  engine::GameObject* screen = app->engine().Instantiate(game::LoadingScreen::kTemplate);
  ASSERT_NE(screen, nullptr);
  auto* loading = screen->GetComponent<game::LoadingScreen>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->slider.get(), screen->FindChild("Bar")->GetComponent<engine::Image>());
  EXPECT_EQ(ErrorsSince(log, since), "");
}

// The generated step of the main menu fills the showroom from the vehicle
// table after the file is built: one model on the turntable per vehicle of
// the list, in its order, and the driver.
TEST(MenuSceneFiles, TheShowroomListsEveryVehicleOfTheTable) {
  TempFolder dir;
  auto app = StartGame(dir.path);
  RunOutcome r = RunText(*app, "load-scene 1\nframes 1\n");
  ASSERT_EQ(r.code, 0) << r.err;
  auto* showroom = app->engine().FindPath("Canves/Main Menu")->GetComponent<game::CarSelection>();
  ASSERT_NE(showroom, nullptr);
  engine::GameObject* turntable = app->engine().FindPath("Showroom Stage/Turntable");
  ASSERT_NE(turntable, nullptr);
  ASSERT_FALSE(showroom->vehicleModel.empty());
  ASSERT_EQ(showroom->vehicleModel.size(), turntable->childCount());
  for (size_t i = 0; i < turntable->childCount(); ++i)
    EXPECT_EQ(showroom->vehicleModel[i].vehicle.get(), turntable->child(i)) << i;
  EXPECT_NE(app->engine().FindPath("Driver"), nullptr);
}

// The button is found through the new-game behaviour's holder, wherever the
// scene puts it.
std::string NewGameButtonPath(curbster::GameApp& app) {
  auto* newGame = app.engine().FindPath("Canves/Main Menu")->GetComponent<game::NewGame>();
  engine::GameObject* button = newGame && newGame->keyHolder ? newGame->keyHolder->FindChild("New Game") : nullptr;
  return button ? "\"" + engine::PathOf(*button) + "\"" : "\"no new-game button\"";
}

TEST(MenuSceneFiles, TheNewGameButtonIsCoveredByEveryMenuPopup) {
  struct Case {
    const char* popup;
    const char* open;  // script lines that show it; the rate-us panel shows by itself
  };
  const Case cases[] = {
      {"Rate Us Panel", ""},
      {"Quit Panel", "press \"Canves/Main Menu/Menu Root/Quit\"\n"},
      {"More Coins Popup", "press \"Canves/Main Menu/Menu Root/More Stars\"\n"},
      {"More Cash Popup", "press \"Canves/Main Menu/Menu Root/Free Stars\"\n"},
  };
  const std::string closeRate = "press \"Canves/Main Menu/Rate Us Panel/Panel/Later\"\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    TempFolder dir;
    auto app = StartGame(dir.path);
    ASSERT_EQ(RunText(*app, "load-scene 1\nframes 2\n").code, 0);
    const std::string newGame = NewGameButtonPath(*app);
    std::string setUp = (*c.open ? closeRate + c.open : std::string()) +
                        // Past the new-game behaviour's check of the menu root (every 0.1 s).
                        "wait 0.3\nexpect-active \"Canves/Main Menu/" + c.popup + "\"\nexpect-active " + newGame + "\n";
    RunOutcome r = RunText(*app, setUp + "press " + newGame + "\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("is covered"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string("by 'Canves/Main Menu/") + c.popup + "'"), std::string::npos) << r.err;
    EXPECT_FALSE(app->engine().log().Contains("NEwGame"));
  }

  // With the popups closed the button is there to press.
  TempFolder dir;
  auto app = StartGame(dir.path);
  ASSERT_EQ(RunText(*app, "load-scene 1\nframes 2\n").code, 0);
  RunOutcome r = RunText(*app, closeRate + "press " + NewGameButtonPath(*app) + "\nexpect-log NEwGame\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
