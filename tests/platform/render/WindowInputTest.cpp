// The player's mouse and keys through the real window: SDL events pushed on
// its queue, handled as the game loop handles them, reach the UI and the
// driving controls the way the automation runner's presses do.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/MobileInput.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHitTester.h"
#include "platform/ui/UiScreen.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

bool Shown(engine::Engine& e, const std::string& path) {
  engine::GameObject* o = e.FindPath(path);
  return o && o->activeInHierarchy();
}

class WindowInput : public render_test::WindowedFixture {
 protected:
  // A left click at the centre of a control, in window coordinates, on the
  // window's own queue; the next frame handles it.
  void Click(const std::string& path) {
    engine::GameObject* o = app_->engine().FindPath(path);
    ASSERT_NE(o, nullptr) << path;
    engine::Rect r = engine::RectTransform::ScreenRectOf(*o, engine::ScreenOf(app_->engine()));
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    ASSERT_NE(w, nullptr);
    SDL_Event e{};
    e.button.windowID = SDL_GetWindowID(w);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(r.center().x);
    e.button.y = static_cast<int>(r.center().y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      e.type = type;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      SDL_PushEvent(&e);
    }
    Frames(1);
  }
  void Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
    Frames(1);
  }
};

TEST_F(WindowInput, MenuClicksInTheWindowDoWhatTheRunnersPressesDo) {
  testing_support::TempFolder otherDir;
  auto runner = testing_support::StartGame(otherDir.path);
  const std::string root = "Canves/Main Menu/";
  const std::vector<std::string> clicks = {"Menu Root/Sound Off", "Menu Root/Settings", "Settings Panel/Back",
                                           "Menu Root/Quit", "Quit Panel/Panel/No", "Menu Root/Sound On"};
  const std::vector<std::string> watched = {"Menu Root",        "Menu Root/Sound On", "Menu Root/Sound Off",
                                            "Settings Panel",   "Quit Panel",         "Rate Us Panel"};
  for (curbster::GameApp* a : {app_.get(), runner.get()}) {
    a->store().SetInt("rate", 0);  // a returning player: no rate-us panel over the menu
    a->engine().scenes().Load(1);
    a->Frame();
    a->Frame();
  }
  for (const std::string& c : clicks) {
    Click(root + c);
    engine::GameObject* target = runner->engine().FindPath(root + c);
    ASSERT_NE(target, nullptr) << c;
    ASSERT_TRUE(engine::UiHitTester(runner->engine()).Press(*target).pressed()) << c;
    runner->Frame();
    for (const std::string& w : watched)
      EXPECT_EQ(Shown(app_->engine(), root + w), Shown(runner->engine(), root + w)) << "after " << c << ": " << w;
    EXPECT_EQ(app_->store().GetInt("Sound", -1), runner->store().GetInt("Sound", -1)) << "after " << c;
    // And the clicks did something: the runs do not agree by both ignoring them.
    if (c == "Menu Root/Sound Off") {
      EXPECT_EQ(app_->store().GetInt("Sound", -1), 0);
    } else if (c == "Menu Root/Settings") {
      EXPECT_TRUE(Shown(app_->engine(), root + "Settings Panel"));
    } else if (c == "Menu Root/Quit") {
      EXPECT_TRUE(Shown(app_->engine(), root + "Quit Panel"));
    }
  }
  EXPECT_EQ(app_->store().GetInt("Sound", -1), 1);
}

TEST_F(WindowInput, KeysInTheWindowFeedTheDrivingControls) {
  app_->engine().scenes().Load(2);
  Frames(2);
  auto* controls = app_->engine().FindObjectOfType<game::MobileInput>();
  ASSERT_NE(controls, nullptr);
  Click("Canves/Start Button");
  ASSERT_FALSE(Shown(app_->engine(), "Canves/Start Layer"));
  controls->gearBox->SetValue(0);  // drive

  Key(SDL_KEYDOWN, SDL_SCANCODE_W);
  EXPECT_FLOAT_EQ(controls->accel, 1);
  Key(SDL_KEYUP, SDL_SCANCODE_W);
  EXPECT_FLOAT_EQ(controls->accel, 0);
  Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  EXPECT_FLOAT_EQ(controls->steer, -1);
  Key(SDL_KEYUP, SDL_SCANCODE_LEFT);
  EXPECT_FLOAT_EQ(controls->steer, 0);
  Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  EXPECT_FLOAT_EQ(controls->ebrake, 1);
  Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
  EXPECT_FLOAT_EQ(controls->ebrake, 0);
  Key(SDL_KEYDOWN, SDL_SCANCODE_3);
  EXPECT_FLOAT_EQ(controls->gearBox->value(), 2);  // reverse
  Key(SDL_KEYUP, SDL_SCANCODE_3);

  Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  EXPECT_FLOAT_EQ(app_->engine().time().timeScale, 0);
  EXPECT_TRUE(Shown(app_->engine(), "Canves/Pause Panel"));
}

TEST_F(WindowInput, SoundPlaysOnTheSdlDevice) {
  // SDL_AUDIODRIVER=dummy: a device that takes the samples and drops them.
  auto* device = dynamic_cast<engine::SdlAudioBackend*>(&app_->mixer().backend());
  ASSERT_NE(device, nullptr) << "the windowed game kept the silent back-end";
  EXPECT_TRUE(device->isOpen());
}

}  // namespace
