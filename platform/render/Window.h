#pragma once
// The game's desktop window: SDL2 with an OpenGL 3.3 core context, resizable,
// F11 toggles fullscreen, vsync when the driver offers it. It remembers its
// size in a file (see WindowSizeFile.h). Runs under a display (X11, Wayland)
// and under SDL's off-screen driver (SDL_VIDEODRIVER=offscreen), which tests
// use. SDL types stay inside this back-end; listeners see raw SDL events.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/WindowSizeFile.h"

struct SDL_Window;

namespace engine {

class SdlEventListener;

struct WindowOptions {
  std::string title = "Curbster";
  int width = 1280;   // pixels, when no size is saved
  int height = 720;
  bool vsync = true;
  std::filesystem::path sizeFile;  // empty: the size is not kept
  // Receives lines worth a log entry (a bad size file, a size that does not
  // fit the screen); may be empty.
  std::function<void(const std::string&)> log;
};

class Window {
 public:
  explicit Window(WindowOptions options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // True when a window could be opened here (a display, or SDL's off-screen
  // driver); false with the video driver's reason. Opens and closes the video
  // subsystem only, so it is cheap enough to ask before choosing headless.
  static bool DisplayAvailable(std::string& why);

  // Creates the window and makes its GL context current. False with the
  // reason when there is no display or no usable OpenGL 3.3.
  bool Open(std::string& error);
  void Close();
  bool open() const { return window_ != nullptr; }

  // Listeners see every event, in order; the window handles its own (quit,
  // resize, F11, focus) as well. Not owned; remove before destroying them.
  void AddListener(SdlEventListener* l) { listeners_.push_back(l); }
  void RemoveListener(SdlEventListener* l);
  // Handles every pending event. With a timeout, waits up to that long for
  // the first one (a paused game sleeps here instead of spinning).
  void PumpEvents(int waitMilliseconds = 0);
  void Present();  // shows the frame drawn into the default framebuffer

  bool quitRequested() const { return quit_; }
  bool focused() const { return focused_; }
  bool fullscreen() const { return fullscreen_; }
  bool vsync() const { return vsync_; }
  int drawableWidth() const { return drawableW_; }  // pixels of the GL surface
  int drawableHeight() const { return drawableH_; }
  void ToggleFullscreen();
  // Called after the drawable size changes, with the new size in pixels.
  std::function<void(int, int)> onResize;
  // Called when the window gains (true) or loses (false) the keyboard focus.
  std::function<void(bool)> onFocus;

 private:
  void UpdateSize();
  void SaveSize();
  WindowSize StartSize();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::vector<SdlEventListener*> listeners_;
  bool quit_ = false;
  bool focused_ = true;  // drivers without focus events (off-screen) count as focused
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool sdlVideo_ = false;
  int drawableW_ = 0, drawableH_ = 0;
  int windowedW_ = 0, windowedH_ = 0;  // the size outside fullscreen, saved on close
};

}  // namespace engine
