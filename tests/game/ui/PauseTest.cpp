// The pause panel, the popup that restores the game speed, and the menu's
// back navigation driven by the gamepad.

#include <gtest/gtest.h>

#include "game/flow/SceneIndex.h"
#include "game/ui/BackButtonInput.h"
#include "game/ui/PauseGamePlay.h"
#include "game/ui/PausePanel.h"
#include "platform/input/Gamepad.h"
#include "tests/game/ui/MenuFixture.h"

using namespace game;
using testing_support::MenuFixture;

namespace {

struct PauseFixture : MenuFixture {
  engine::GameObject *above = nullptr, *hud = nullptr, *panel = nullptr, *popup = nullptr;
  PausePanel* pause = nullptr;
  PauseGamePlay* gamePlay = nullptr;

  PauseFixture() {
    Visit([this](engine::Scene& s) {
      above = &s.CreateObject("Canves");
      hud = &above->CreateChild("Display");
      panel = &above->CreateChild("Pause Panel");
      pause = &panel->AddComponent<PausePanel>();
      pause->HUD = hud;
      panel->SetActive(false);
      popup = &above->CreateChild("Popup");
      gamePlay = &popup->AddComponent<PauseGamePlay>();
      popup->SetActive(false);
    });
  }
  float timeScale() { return engine.time().timeScale; }
};

TEST(PausePanel, ShownItFreezesTheGameAndHidesTheDisplayResumeUndoesBoth) {
  PauseFixture f;
  f.panel->SetActive(true);
  EXPECT_EQ(f.timeScale(), 0.f);
  EXPECT_FALSE(f.hud->activeSelf());
  f.pause->Resume();
  EXPECT_EQ(f.timeScale(), 1.f);
  EXPECT_FALSE(f.panel->activeSelf());
  EXPECT_TRUE(f.hud->activeSelf());
}

// Hidden some other way (a parent switched off), the display comes back but
// the game stays frozen until something sets the speed.
TEST(PausePanel, HiddenByAParentItShowsTheDisplayAndKeepsTheGameFrozen) {
  PauseFixture f;
  f.panel->SetActive(true);
  f.above->SetActive(false);
  EXPECT_TRUE(f.hud->activeSelf());
  EXPECT_EQ(f.timeScale(), 0.f);
}

TEST(PausePanel, RestartAndHomeLeaveThroughTheLoadingScreenAtNormalSpeed) {
  const struct {
    const char* name;
    void (PausePanel::*leave)();
    int scene;
  } cases[] = {{"restart", &PausePanel::Restart, scene::Driving}, {"home", &PausePanel::Home, scene::MainMenu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PauseFixture f;
    f.panel->SetActive(true);
    (f.pause->*c.leave)();
    EXPECT_EQ(f.timeScale(), 1.f);
    f.Seconds(2);
    EXPECT_EQ(f.ActiveIndex(), c.scene);
    EXPECT_EQ(f.builds[static_cast<size_t>(c.scene)], 1);
  }
}

TEST(PauseGamePlay, ClosingItRestoresTheSpeedAndNextLevelPlaysTheSceneAgain) {
  PauseFixture f;
  f.popup->SetActive(true);
  f.engine.time().timeScale = 0;
  f.gamePlay->Resume();
  EXPECT_FALSE(f.popup->activeSelf());
  EXPECT_EQ(f.timeScale(), 1.f);

  int scene = f.ActiveIndex();
  f.popup->SetActive(true);
  f.panel->SetActive(true);  // paused under the popup
  f.gamePlay->NextLevel();
  EXPECT_EQ(f.timeScale(), 1.f);
  f.Frames(2);
  EXPECT_EQ(f.ActiveIndex(), scene);
  engine::GameObject* canves = f.engine.Find("Canves");
  ASSERT_NE(canves, nullptr);
  EXPECT_FALSE(canves->FindChild("Pause Panel")->activeSelf());  // built anew, as the scene file has it
}

// The gamepad's back button is the back key: it toggles the quit
// confirmation on the menu root and closes an open sub-panel.
TEST(BackButtonInput, TheGamepadBackButtonActsOnItsDown) {
  MenuFixture f;
  engine::Gamepad pad;
  f.engine.services().Provide<engine::Gamepad>(&pad);
  f.engine.AddSystem(&pad);
  engine::GameObject *root = nullptr, *quit = nullptr, *showroom = nullptr;
  f.Visit([&](engine::Scene& s) {
    engine::GameObject& menu = s.CreateObject("Main Menu");
    root = &menu.CreateChild("Menu Root");
    showroom = &menu.CreateChild("Showroom");
    showroom->SetActive(false);
    quit = &menu.CreateChild("Quit Panel");
    quit->SetActive(false);
    auto& back = menu.AddComponent<BackButtonInput>();
    back.quitPanel = quit;
    back.carSelection = showroom;
  });
  auto press = [&] {
    pad.SetButton(engine::GamepadButton::Back, true);
    f.Frames(3);  // held over several frames: one press
    pad.SetButton(engine::GamepadButton::Back, false);
    f.Frames(1);
  };
  press();
  EXPECT_TRUE(quit->activeSelf());
  press();
  EXPECT_FALSE(quit->activeSelf());
  root->SetActive(false);
  showroom->SetActive(true);
  press();
  EXPECT_FALSE(showroom->activeSelf());
  EXPECT_TRUE(root->activeSelf());
  EXPECT_FALSE(quit->activeSelf());
  f.engine.RemoveSystem(&pad);
}

}  // namespace
