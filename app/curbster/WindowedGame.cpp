/*
 * Runs the game in a real window, tying together window, renderer, UI overlay, input and sound.
 * Open builds these in order and, as its last steps, registers the renderer and this object with
 * the engine and the app; the destructor takes them down again. Run repeats Step until the engine
 * or the window asks to quit. Step measures the time and calls the app's Frame, while BeforeFrame
 * pumps window events and AfterFrame presents the picture. Without focus no frames run.
 */
#include "app/curbster/WindowedGame.h"

#include <chrono>
#include <thread>

#include "platform/audio/SdlAudioBackend.h"
#include "platform/input/SdlInput.h"
#include "platform/render/RenderOverlay.h"
#include "platform/render/ScreenCapture.h"

#if CURB_HAVE_UI_PAINTER
#include "platform/render/UiPainter.h"
#endif

namespace curbster {

namespace {

engine::WindowOptions OptionsFor(GameApp& app) {
  engine::WindowOptions o;
  o.sizeFile = app.options().data.root / "window-size.txt";
  engine::Log* log = &app.engine().log();  // the engine outlives the window
  o.log = [log](const std::string& line) { log->Info(line); };
  return o;
}

}  // namespace

// Adapter to the UI painter: draws every canvas over the 3D frame. Builds
// without the painter draw no UI.
struct WindowedGame::Overlay final : engine::RenderOverlay {
#if CURB_HAVE_UI_PAINTER
  explicit Overlay(engine::Engine& e) : painter(e) {}
  bool Init(std::string& error) { return painter.Init(error); }
  void Paint(int w, int h) override { painter.Paint(w, h); }
  ~Overlay() override { painter.Shutdown(); }
  engine::UiPainter painter;
#else
  explicit Overlay(engine::Engine&) {}
  bool Init(std::string&) { return true; }
  void Paint(int, int) override {}
#endif
};

WindowedGame::WindowedGame(GameApp& app) : app_(app), window_(OptionsFor(app)), renderer_(app.engine()) {}

WindowedGame::~WindowedGame() {
  engine::Engine& e = app_.engine();
  // The window was given a plain pointer to the input object, so it is removed from the listeners
  // before it is freed.
  if (input_) {
    window_.RemoveListener(input_.get());
    input_.reset();
  }
  // Cleared before audio_, since this callback captures the object and uses that pointer.
  window_.onFocus = nullptr;
  audio_ = nullptr;
  // Set only at the end of Open, so after a failed Open nothing is withdrawn that was never
  // registered.
  if (installed_) {
    e.RemoveSystem(&renderer_);
    e.services().Provide<engine::ScreenCapture>(nullptr);
    app_.SetFrameHost(nullptr);
  }
  // The reverse of the order in Open: the overlay goes first, then the renderer, and the window
  // they were set up after goes last.
  overlay_.reset();
  renderer_.Shutdown();
  window_.Close();
}

bool WindowedGame::DisplayAvailable(std::string& why) {
  if (engine::Window::DisplayAvailable(why)) return true;
  why = "no display for a window (" + why + ")";
  return false;
}

bool WindowedGame::Open(std::string& error) {
  if (!window_.Open(error)) return false;
  if (!renderer_.Init(error)) {
    error = "the renderer cannot start: " + error;
    return false;
  }
  overlay_ = std::make_unique<Overlay>(app_.engine());
  if (!overlay_->Init(error)) {
    error = "the UI painter cannot start: " + error;
    return false;
  }
  renderer_.SetOverlay(overlay_.get());
  auto resized = [this](int w, int h) {
    renderer_.SetOutputSize(w, h);
    app_.screen().width = w;
    app_.screen().height = h;
  };
  window_.onResize = resized;
  // onResize reports later changes only, so the starting size is passed on by hand through the
  // same function. That keeps the renderer's output and the app's screen size equal from the first
  // frame.
  resized(window_.drawableWidth(), window_.drawableHeight());
  engine::Engine& e = app_.engine();
  input_ = std::make_unique<engine::SdlInput>(e, app_.keyboard());
  window_.AddListener(input_.get());
  std::string audioError;
  auto device = std::make_unique<engine::SdlAudioBackend>();
  // Ownership moves to the mixer on the next line, so the plain pointer is taken now. It is kept
  // in audio_ only if the device opened; a failure is logged and does not stop Open.
  engine::SdlAudioBackend* opened = device.get();
  if (app_.mixer().SetBackend(std::move(device), audioError)) audio_ = opened;
  else e.log().Error("Audio output could not be opened (" + audioError + "); the game runs without sound");
  window_.onFocus = [this](bool focused) {
    if (audio_) audio_->SetDevicePaused(!focused);
  };
  e.AddSystem(&renderer_);
  e.services().Provide<engine::ScreenCapture>(&renderer_);
  app_.SetFrameHost(this);
  installed_ = true;
  e.log().Info("Window " + std::to_string(window_.drawableWidth()) + "x" + std::to_string(window_.drawableHeight()) +
               (window_.vsync() ? " with vsync" : " without vsync"));
  return true;
}

void WindowedGame::BeforeFrame() {
  window_.PumpEvents();
  if (window_.quitRequested()) app_.engine().Quit();
}

void WindowedGame::AfterFrame() { window_.Present(); }

int WindowedGame::Run() {
  engine::Engine& e = app_.engine();
  while (!e.quitRequested() && !window_.quitRequested()) Step();
  return 0;
}

bool WindowedGame::Step() {
  using Clock = std::chrono::steady_clock;
  // Without vsync (some drivers, the off-screen one) frames are paced to
  // 60 per second so the loop does not spin a core.
  constexpr auto kFrame = std::chrono::microseconds(16667);
  if (!window_.focused()) {
    window_.PumpEvents(100);  // paused: sleep on the event queue
    paused_ = true;
    return false;
  }
  auto now = Clock::now();
  // After a pause last_ is old: ten seconds without focus would otherwise become one ten-second
  // step. The first frame back gets the fixed frame length instead.
  float seconds = paused_ ? GameApp::kFrameSeconds : std::chrono::duration<float>(now - last_).count();
  paused_ = false;
  last_ = now;
  app_.Frame(seconds);
  if (!window_.vsync()) {
    // Counted from the start of the frame, so the work is part of the 16.667 ms: a frame that took
    // 5 ms sleeps about 11.7 ms, and one that took 20 ms does not sleep.
    auto next = now + kFrame;
    if (Clock::now() < next) std::this_thread::sleep_until(next);
  }
  return true;
}

}  // namespace curbster
