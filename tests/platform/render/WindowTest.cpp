// The window on SDL's off-screen driver: its remembered size, focus and
// the pause it causes, and that listeners see every event.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/SdlAudioBackend.h"
#include "platform/input/SdlEventListener.h"
#include "platform/render/Window.h"
#include "platform/render/WindowSizeFile.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

// Keeps just the type of each event, in order of arrival. The window is handed a plain pointer to
// the recorder, so a test must remove the listener before the recorder goes out of scope.
struct Recorder final : engine::SdlEventListener {
  std::vector<uint32_t> types;
  void OnSdlEvent(const SDL_Event& e) override { types.push_back(e.type); }
};

// Only queues the event; the window reacts when PumpEvents next runs, so a test has to pump before
// it checks the effect.
void PushWindowEvent(uint8_t what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

TEST(WindowSize, SavedSizeFileReadsBackAndJunkReadsAsNone) {
  testing_support::TempFolder dir;
  auto file = dir.path / "window-size.txt";
  // No file has been written yet, and a missing file reads as no size rather than as an error.
  EXPECT_FALSE(engine::LoadWindowSize(file));
  ASSERT_TRUE(engine::SaveWindowSize(file, {1024, 600}));
  auto s = engine::LoadWindowSize(file);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->width, 1024);
  EXPECT_EQ(s->height, 600);
  // "10 10", "99999 600" and "-5 700" are well-formed pairs and still read as none, so the range
  // counts as much as the format. The stream sits in its own block so that the text is on disk
  // before the load.
  for (const char* junk : {"", "abc", "10 10", "800", "99999 600", "-5 700"}) {
    { std::ofstream(file) << junk; }
    EXPECT_FALSE(engine::LoadWindowSize(file)) << junk;
  }
  // An unusable size is refused on the way out too, not just when it is read.
  EXPECT_FALSE(engine::SaveWindowSize(file, {0, 0}));
}

TEST(Window, OpensAtItsSavedSizeAndRemembersTheLastOne) {
  // The last argument, 0, keeps a video driver that the environment has already chosen.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  testing_support::TempFolder dir;
  engine::WindowOptions o;
  o.sizeFile = dir.path / "window-size.txt";
  {
    // The block ends this window before 800 by 500 is written, so nothing it does on its way out
    // can replace that size.
    engine::Window w(o);
    std::string error;
    ASSERT_TRUE(w.Open(error)) << error;
    EXPECT_EQ(w.drawableWidth(), 1280);  // nothing saved: the default
    EXPECT_EQ(w.drawableHeight(), 720);
  }
  ASSERT_TRUE(engine::SaveWindowSize(o.sizeFile, {800, 500}));
  engine::Window w(o);
  std::string error;
  ASSERT_TRUE(w.Open(error)) << error;
  EXPECT_EQ(w.drawableWidth(), 800);
  EXPECT_EQ(w.drawableHeight(), 500);
  // One change of size must reach onResize once, however many size events the queue holds for it
  // by then.
  int resized = 0;
  w.onResize = [&](int, int) { ++resized; };
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 960, 540);
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  w.PumpEvents();
  EXPECT_EQ(w.drawableWidth(), 960);
  EXPECT_EQ(resized, 1);
  // The file is read after Close and must hold 960 by 540, the size at the end, and not the 800 by
  // 500 that the window opened with.
  w.Close();
  auto saved = engine::LoadWindowSize(o.sizeFile);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, 960);
  EXPECT_EQ(saved->height, 540);
}

TEST(WindowSize, ASizeIsFittedToTheScreenButNeverBelowTheMinimum) {
  struct Case {
    engine::WindowSize wanted, area, fitted;
  };
  // Each side is fitted by itself, with no care for the proportions: 3000x600 in 1366x740 loses
  // width only and becomes 1366x600. In the last case the minimum wins over the area, so the
  // result may be larger than the screen.
  const Case cases[] = {
      {{1280, 720}, {1920, 1080}, {1280, 720}},
      {{16384, 16384}, {1920, 1050}, {1920, 1050}},
      {{3000, 600}, {1366, 740}, {1366, 600}},
      {{800, 600}, {200, 100}, {engine::WindowSize::kMin, engine::WindowSize::kMin}},
  };
  for (const Case& c : cases) {
    const engine::WindowSize got = engine::FitWindowSize(c.wanted, c.area);
    EXPECT_EQ(got, c.fitted) << c.wanted.width << "x" << c.wanted.height << " in " << c.area.width << "x"
                             << c.area.height << " gave " << got.width << "x" << got.height;
  }
}

// A size file holding a screen-filling giant or garbage: the window opens at
// a size the screen can hold, says what was wrong, and writes a good file.
TEST(Window, AnOversizedOrGarbledSizeFileIsLoggedFittedAndReplaced) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  struct Case {
    const char* text;
    int width, height;  // the window that opens
    const char* says;
  };
  // A readable size that is too large is cut down to the screen, while text that does not parse
  // falls back to the default 1280x720. A third number spoils the whole line; the first two are
  // not used. The line break after "garbage" shows up as "?" in the message.
  const Case cases[] = {
      {"16384 16384\n", 3840, 2160, "does not fit the screen's usable area"},
      {"garbage\n", 1280, 720, "holds \"garbage?\""},
      {"1024 600 700\n", 1280, 720, "not a width and a height"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testing_support::TempFolder dir;
    engine::WindowOptions o;
    o.sizeFile = dir.path / "window-size.txt";
    std::vector<std::string> lines;
    // Set before the window is built from these options, so that what Open logs is caught.
    o.log = [&](const std::string& line) { lines.push_back(line); };
    { std::ofstream(o.sizeFile) << c.text; }
    engine::Window w(o);
    std::string error;
    ASSERT_TRUE(w.Open(error)) << error;
    EXPECT_EQ(w.drawableWidth(), c.width);
    EXPECT_EQ(w.drawableHeight(), c.height);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    // The window is still open here, so the good size was written while opening and did not wait
    // for Close.
    auto now = engine::LoadWindowSize(o.sizeFile);
    ASSERT_TRUE(now) << "the file holds a good size again";
    EXPECT_LE(now->width, 3840);
  }
}

class WindowedGameTest : public render_test::WindowedFixture {};

// F11 is acted on by the window itself and is still passed to the listeners, as is a user event
// that has no meaning for the window.
TEST_F(WindowedGameTest, ListenersSeeEveryEventAndF11TogglesFullscreen) {
  Recorder rec;
  engine::Window& w = window_->window();
  w.AddListener(&rec);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&key);
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  // Read before the pump: the key is only queued so far, so this is still the old state.
  bool before = w.fullscreen();
  w.PumpEvents();
  w.RemoveListener(&rec);
  EXPECT_NE(std::find(rec.types.begin(), rec.types.end(), SDL_KEYDOWN), rec.types.end());
  EXPECT_NE(std::find(rec.types.begin(), rec.types.end(), SDL_USEREVENT), rec.types.end());
  EXPECT_NE(w.fullscreen(), before);
}

TEST_F(WindowedGameTest, LosingTheFocusPausesTheGameUntilItComesBack) {
  engine::Engine& e = app_->engine();
  ASSERT_TRUE(window_->Step());
  uint64_t frames = e.time().frameCount;
  double time = e.time().time;
  engine::SdlAudioBackend* sound = window_->audio();
  ASSERT_NE(sound, nullptr);  // SDL_AUDIODRIVER=dummy has a device
  EXPECT_FALSE(sound->devicePaused());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  window_->window().PumpEvents();
  ASSERT_FALSE(window_->window().focused());
  // Checked before any Step, so it is the focus event itself that pauses the device, not the
  // refused frame.
  EXPECT_TRUE(sound->devicePaused()) << "looping sounds would play on while nothing ticks";
  // Step returns false and runs no frame while the focus is away. Neither the frame count nor the
  // clock moves, which is why both are compared exactly below.
  EXPECT_FALSE(window_->Step());
  EXPECT_FALSE(window_->Step());
  EXPECT_EQ(e.time().frameCount, frames);
  EXPECT_EQ(e.time().time, time);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  window_->window().PumpEvents();
  EXPECT_FALSE(sound->devicePaused());
  ASSERT_TRUE(window_->Step());
  // Just one more frame: the two refused steps are not made up for.
  EXPECT_EQ(e.time().frameCount, frames + 1);
  // The pause does not count as game time: the first frame back is a normal one.
  EXPECT_LT(e.time().time - time, 0.05);
}

// The quit event is queued before Run, which handles events itself and would otherwise not return.
// A close by the player is a normal end, so the result is 0.
TEST_F(WindowedGameTest, ClosingTheWindowQuitsTheGame) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(window_->Run(), 0);
  EXPECT_TRUE(app_->engine().quitRequested());
}

}  // namespace
