// The boot flow in the real boot scene, driven frame by frame.

#include <gtest/gtest.h>

#include <fstream>

#include "content/BootScene.h"
#include "game/flow/Keys.h"
#include "game/flow/LoadingScreen.h"
#include "platform/ui/UiHitTester.h"
#include "tests/app/AppTestSupport.h"

using testing_support::StartGame;
using testing_support::TempFolder;

namespace {

struct Timeline {
  int acceptShownFrame = -1;
  int sceneChangedFrame = -1;
  int loadingSeenFrame = -1;
  float maxFill = 0;
  bool fullBeforeChange = false;
};

// Looks at the loading bar when each frame is drawn, which is what the
// player sees: the loading screen is gone by the end of the frame that
// activates the next scene.
struct BarProbe : engine::EngineSystem {
  engine::Engine* e = nullptr;
  Timeline* t = nullptr;
  int frame = 0;
  void Render() override {
    auto* screen = e->FindObjectOfType<game::LoadingScreen>();
    if (!screen) return;
    if (t->loadingSeenFrame < 0) t->loadingSeenFrame = frame;
    float fill = screen->slider->fillAmount();
    t->maxFill = std::max(t->maxFill, fill);
    if (fill == 1.f) t->fullBeforeChange = true;
  }
};

// Runs up to `frames` frames, noting when things happen; presses accept at
// `pressAt` (-1: never).
Timeline PlayBoot(curbster::GameApp& app, int frames, int pressAt) {
  Timeline t;
  engine::Engine& e = app.engine();
  BarProbe probe;
  probe.e = &e;
  probe.t = &t;
  e.AddSystem(&probe);
  for (int f = 1; f <= frames; ++f) {
    probe.frame = f;
    app.Frame();
    engine::GameObject* accept = e.FindPath(content::BootScene::kAcceptPath);
    if (t.acceptShownFrame < 0 && accept && accept->activeInHierarchy()) t.acceptShownFrame = f;
    if (f == pressAt) {
      EXPECT_TRUE(engine::UiHitTester(e).Press(*accept).pressed());
    }
    if (t.sceneChangedFrame < 0 && e.scenes().active().buildIndex() != 0) t.sceneChangedFrame = f;
  }
  e.RemoveSystem(&probe);
  return t;
}

TEST(BootFlow, FirstStartWaitsForConsentThenLoadsTheTutorialTwoSecondsLater) {
  TempFolder dir;
  auto app = StartGame(dir.path);
  Timeline t = PlayBoot(*app, 60 * 15, 60 * 12);  // accept at 12 s
  // The accept button appears at 3 s (frame 180 ends at 3.0 s).
  EXPECT_GE(t.acceptShownFrame, 180);
  EXPECT_LE(t.acceptShownFrame, 181);
  // The loading screen appears 2 s after the press and the scene follows it.
  EXPECT_GE(t.loadingSeenFrame, 720 + 118);
  EXPECT_LE(t.loadingSeenFrame, 720 + 124);
  EXPECT_GE(t.sceneChangedFrame, t.loadingSeenFrame);
  EXPECT_LE(t.sceneChangedFrame, t.loadingSeenFrame + 3);
  EXPECT_EQ(app->engine().scenes().active().buildIndex(), 3);
  EXPECT_TRUE(t.fullBeforeChange);  // full at progress 0.9
  EXPECT_LE(t.maxFill, 1.f);
  EXPECT_EQ(app->store().GetInt(game::keys::ConsentPopUp, 0), 1);
}

TEST(BootFlow, SecondStartSkipsThePopupAndHonoursAFinishedTutorial) {
  TempFolder dir;
  {
    auto first = StartGame(dir.path);
    first->store().SetInt(game::keys::ConsentPopUp, 1);
    first->store().SetInt(game::keys::IsGuideComplete, 1);
  }
  auto app = StartGame(dir.path);
  engine::Engine& e = app->engine();
  EXPECT_FALSE(e.FindPath(content::BootScene::kPopupPath)->activeInHierarchy());
  EXPECT_TRUE(e.FindPath(content::BootScene::kVokManagerPath)->activeInHierarchy());
  Timeline t = PlayBoot(*app, 60 * 4, -1);
  EXPECT_GE(t.loadingSeenFrame, 118);
  EXPECT_LE(t.loadingSeenFrame, 124);
  EXPECT_EQ(e.scenes().active().buildIndex(), 1);
}

TEST(BootFlow, ACorruptStoreIsMovedAsideAndTheGameStartsFresh) {
  TempFolder dir;
  {
    std::ofstream junk(dir.path / "prefs.db", std::ios::binary);
    junk << "this is not a database, just the remains of a bad disk";
  }
  auto app = StartGame(dir.path);
  EXPECT_TRUE(app->engine().log().Contains("moved aside"));
  bool movedAside = false;
  for (auto& entry : std::filesystem::directory_iterator(dir.path))
    movedAside |= entry.path().filename().string().find("prefs.db.corrupt-") == 0;
  EXPECT_TRUE(movedAside);
  EXPECT_TRUE(app->engine().FindPath(content::BootScene::kPopupPath)->activeInHierarchy());
  app->store().SetInt(game::keys::ConsentPopUp, 1);
  EXPECT_TRUE(app->store().persistent());
}

TEST(BootFlow, AnUnwritableDataFolderIsAnErrorNotACrash) {
  TempFolder dir;
  { std::ofstream file(dir.path / "plain-file"); }
  auto app = StartGame(dir.path / "plain-file" / "data");  // a folder under a file
  EXPECT_FALSE(app->store().persistent());
  bool sawError = false;
  auto& log = app->engine().log();
  for (uint64_t i = log.begin(); i < log.end(); ++i) sawError |= log.at(i)->error;
  EXPECT_TRUE(sawError);
  Timeline t = PlayBoot(*app, 60 * 4, 60 * 3 + 2);  // still playable: accept works in memory
  EXPECT_GT(t.acceptShownFrame, 0);
  EXPECT_EQ(app->store().GetInt(game::keys::ConsentPopUp, 0), 1);
}

}  // namespace
