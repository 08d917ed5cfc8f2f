#pragma once
// The game in a window: opens the SDL window with its GL context, installs
// the renderer (and the UI painter over it) in the engine, provides screen
// captures, and runs the real-time frame loop. Scripts run through the same
// window at the fixed frame time (GameApp::Frame with this as its host).
//
// Losing the focus pauses the game: the loop stops ticking the engine (no
// time passes for behaviours, sounds and physics) and sleeps on the event
// queue until the focus comes back; the first frame after that counts from
// the moment of return, not from the pause. The game's own pause (time
// scale 0) is left alone, so a focus change never un-pauses a paused game.

#include <chrono>
#include <memory>
#include <string>

#include "app/curbster/FrameHost.h"
#include "app/curbster/GameApp.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace engine {
class SdlAudioBackend;
class SdlInput;
}

namespace curbster {

class WindowedGame final : public FrameHost {
 public:
  explicit WindowedGame(GameApp& app);
  ~WindowedGame() override;
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  // Whether SDL finds a display (or the off-screen driver); the reason when not.
  static bool DisplayAvailable(std::string& why);
  // False with the reason when there is no display or no OpenGL 3.3.
  bool Open(std::string& error);
  // Plays in real time until the window closes or the game quits.
  int Run();
  // One pass of that loop: a frame at the real time since the last one when
  // the window has the focus, else a short sleep on the event queue. True
  // when a frame ran.
  bool Step();

  engine::Window& window() { return window_; }
  engine::Renderer& renderer() { return renderer_; }
  engine::SdlInput& input() { return *input_; }  // after a successful Open
  engine::SdlAudioBackend* audio() { return audio_; }  // null when there is no sound device

  void BeforeFrame() override;
  void AfterFrame() override;

 private:
  struct Overlay;
  GameApp& app_;
  engine::Window window_;
  engine::Renderer renderer_;
  std::unique_ptr<Overlay> overlay_;  // the UI painter, when this build has it
  std::unique_ptr<engine::SdlInput> input_;  // a listener of window_ while it lives
  engine::SdlAudioBackend* audio_ = nullptr;  // the mixer's, when it took it; the mixer outlives this
  bool installed_ = false;
  bool paused_ = true;  // the next frame counts its time from now
  std::chrono::steady_clock::time_point last_;
};

}  // namespace curbster
