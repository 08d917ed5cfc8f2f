/*
 * Opens an SDL window with an OpenGL 3.3 core context, passes its events to listeners and keeps
 * its windowed size in a file. Open picks the start size, creates window and context, and undoes
 * its work through Close when a step fails; the destructor ends in Close too. PumpEvents drives
 * the state from there: size events reach UpdateSize, which reports a changed drawable through
 * onResize, and F11 reaches ToggleFullscreen.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string_view>

#include "platform/input/SdlEventListener.h"
#include "platform/render/GlDriverPin.h"
#include "platform/render/WindowSizeFile.h"

namespace engine {

Window::Window(WindowOptions options) : options_(std::move(options)) {}

Window::~Window() { Close(); }

bool Window::DisplayAvailable(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

bool Window::Open(std::string& error) {
  if (window_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display for a window (") + SDL_GetError() + ")";
    return false;
  }
  sdlVideo_ = true;
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  const WindowSize size = StartSize();
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  PinGlDriversForLeakCheck();
  // The swap interval belongs to the current context, so this comes after SDL_GL_MakeCurrent.
  // vsync_ becomes true only when it was asked for and the driver accepted it.
  vsync_ = options_.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options_.vsync) SDL_GL_SetSwapInterval(0);
  // Set only once the context exists: when a first Open fails earlier, these are still 0 x 0, a
  // size that SaveWindowSize turns down, so Close leaves the saved one alone.
  windowedW_ = size.width;
  windowedH_ = size.height;
  UpdateSize();
  return true;
}

// Also cleans up after a half-finished Open and may run twice, as each handle is tested, released
// and cleared. The order matters: the size is saved first, the context goes before its window, and
// the video subsystem goes last.
void Window::Close() {
  if (window_) SaveSize();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  sdlVideo_ = false;
}

// The saved size (or the default), made to fit the screen: a window larger
// than the screen cannot be seen whole, and one of 16384 x 16384 pixels
// costs gigabytes and a second per frame. A bad size file is replaced.
WindowSize Window::StartSize() {
  auto say = [this](const std::string& line) {
    if (options_.log) options_.log(line);
  };
  WindowSize wanted{options_.width, options_.height};
  std::string problem;
  bool fromFile = false;
  if (!options_.sizeFile.empty())
    if (auto saved = LoadWindowSize(options_.sizeFile, &problem)) {
      wanted = *saved;
      fromFile = true;
    }

  WindowSize area{WindowSize::kMax, WindowSize::kMax};
  SDL_Rect usable{};
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string_view(driver) == "offscreen") {
    // Its stand-in display (1024 x 768) is smaller than the frames tests
    // draw; a 4K screen is the limit there.
    area = {3840, 2160};
  } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    area = {usable.w, usable.h};
  }
  // Each side is fitted by itself: on a usable area of 1366x728, a wanted 1920x1080 opens at
  // 1366x728 and a wanted 800x1080 at 800x728.
  const WindowSize size = FitWindowSize(wanted, area);
  if (size != wanted) {
    say("Window size " + std::to_string(wanted.width) + "x" + std::to_string(wanted.height) +
        " does not fit the screen's usable area of " + std::to_string(area.width) + "x" + std::to_string(area.height) +
        "; opening at " + std::to_string(size.width) + "x" + std::to_string(size.height));
    if (fromFile) SaveWindowSize(options_.sizeFile, size);  // next start opens at once at a size that fits
  }
  // A problem means that no size was loaded, so fromFile is false and at most one of the two saves
  // runs.
  if (!problem.empty()) {
    const bool replaced = SaveWindowSize(options_.sizeFile, size);
    say("Window size file " + options_.sizeFile.string() + " " + problem + "; " +
        (replaced ? "replaced with " + std::to_string(size.width) + " " + std::to_string(size.height)
                  : std::string("it could not be replaced")));
  }
  return size;
}

void Window::RemoveListener(SdlEventListener* l) { std::erase(listeners_, l); }

void Window::PumpEvents(int waitMilliseconds) {
  SDL_Event ev;
  // Only the first event is waited for; the loop then drains the queue with SDL_PollEvent, which
  // does not wait.
  bool have = waitMilliseconds > 0 ? SDL_WaitEventTimeout(&ev, waitMilliseconds) != 0 : SDL_PollEvent(&ev) != 0;
  while (have) {
    switch (ev.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_KEYDOWN:
        if (ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) ToggleFullscreen();
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateSize();
            // Only the size outside fullscreen is remembered. It is in window units, not drawable
            // pixels, because SDL_CreateWindow takes the same units at the next start.
            if (!fullscreen_) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST: {
            bool now = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (now != focused_) {
              focused_ = now;
              if (onFocus) onFocus(now);
            }
            break;
          }
          case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
    // A listener may remove itself while handling the event: walk by index.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnSdlEvent(ev);
    have = SDL_PollEvent(&ev) != 0;
  }
}

void Window::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void Window::ToggleFullscreen() {
  if (!window_) return;
  bool want = !fullscreen_;
  // The flag changes only when SDL succeeds, and before PumpEvents takes the size event of the
  // switch from the queue, so that event does not store the fullscreen size as the windowed one.
  if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = want;
  UpdateSize();
}

void Window::UpdateSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  // ToggleFullscreen calls this directly and the queued size event calls it again; the second call
  // finds nothing new, so onResize runs once per change.
  if (w == drawableW_ && h == drawableH_) return;
  drawableW_ = w;
  drawableH_ = h;
  if (onResize) onResize(w, h);
}

void Window::SaveSize() {
  if (options_.sizeFile.empty()) return;
  WindowSize s{windowedW_, windowedH_};
  if (auto saved = LoadWindowSize(options_.sizeFile); saved && saved->width == s.width && saved->height == s.height)
    return;
  SaveWindowSize(options_.sizeFile, s);
}

}  // namespace engine
