#include "platform/input/SdlPointerInput.h"

#include <SDL.h>

#include "platform/ui/UiScreen.h"

namespace engine {

Vec2 SdlPointerInput::MousePoint(unsigned windowId, int x, int y) const {
  UiScreen screen = ScreenOf(engine_);
  float sx = 1, sy = 1;
  // Window coordinates differ from drawable pixels on high-density displays;
  // events made up by tests name no window and are taken as pixels.
  if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = static_cast<float>(screen.width) / static_cast<float>(ww);
      sy = static_cast<float>(screen.height) / static_cast<float>(wh);
    }
  }
  return {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy};
}

Vec2 SdlPointerInput::FingerPoint(float x, float y) const {
  UiScreen screen = ScreenOf(engine_);
  return {x * static_cast<float>(screen.width), y * static_cast<float>(screen.height)};
}

void SdlPointerInput::OnSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Vec2 p = MousePoint(e.button.windowID, e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN) pointer_.Down(kMouse, p);
      else pointer_.Up(kMouse, p);
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      pointer_.Move(kMouse, MousePoint(e.motion.windowID, e.motion.x, e.motion.y));
      return;
    case SDL_FINGERDOWN: pointer_.Down(e.tfinger.fingerId, FingerPoint(e.tfinger.x, e.tfinger.y)); return;
    case SDL_FINGERMOTION: pointer_.Move(e.tfinger.fingerId, FingerPoint(e.tfinger.x, e.tfinger.y)); return;
    case SDL_FINGERUP: pointer_.Up(e.tfinger.fingerId, FingerPoint(e.tfinger.x, e.tfinger.y)); return;
    case SDL_WINDOWEVENT:
      // The button may come up over another window; nothing stays held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_.CancelAll();
      return;
    default: return;
  }
}

}  // namespace engine
