/*
 * Turns SDL mouse, touch and window events into presses on a UiPointer and, when the engine has a
 * PrimaryPointer, into one held state with motion. OnSdlEvent picks the case, MousePoint or
 * FingerPoint converts the position to UiScreen pixels, and the result goes to both.
 * primaryFinger_ decides who drives the PrimaryPointer: while a finger holds it, the mouse still
 * reaches the UiPointer but not the primary one.
 */
#include "platform/input/SdlPointerInput.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/PrimaryPointer.h"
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
  // The half aims at the middle of the window unit before scaling: x = 10 in a 400 wide window on
  // an 800 pixel screen gives 10.5 * 2 = 21.
  return {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy};
}

Vec2 SdlPointerInput::FingerPoint(float x, float y) const {
  UiScreen screen = ScreenOf(engine_);
  return {x * static_cast<float>(screen.width), y * static_cast<float>(screen.height)};
}

void SdlPointerInput::Primary(bool held, Vec2 motion) {
  auto* p = engine_.services().Get<PrimaryPointer>();
  if (!p) return;
  p->SetHeld(held);
  p->AddMotion(motion.x, motion.y);
}

void SdlPointerInput::OnSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Vec2 p = MousePoint(e.button.windowID, e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN) pointer_.Down(kMouse, p);
      else pointer_.Up(kMouse, p);
      if (!primaryFinger_) Primary(e.type == SDL_MOUSEBUTTONDOWN, {});
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      Vec2 p = MousePoint(e.motion.windowID, e.motion.x, e.motion.y);
      pointer_.Move(kMouse, p);
      if (!primaryFinger_) {
        // Both ends go through the same scaling, so the half cancels out and the motion is in
        // screen pixels: xrel = 3 at a scale of 2 gives 6.
        Vec2 before = MousePoint(e.motion.windowID, e.motion.x - e.motion.xrel, e.motion.y - e.motion.yrel);
        Primary((e.motion.state & SDL_BUTTON_LMASK) != 0, {p.x - before.x, p.y - before.y});
      }
      return;
    }
    case SDL_FINGERDOWN:
      pointer_.Down(e.tfinger.fingerId, FingerPoint(e.tfinger.x, e.tfinger.y));
      // A second finger does not take over, not even after the first lifts; the next finger to
      // land does.
      if (!primaryFinger_) {
        primaryFinger_ = e.tfinger.fingerId;
        Primary(true, {});
      }
      return;
    case SDL_FINGERMOTION:
      pointer_.Move(e.tfinger.fingerId, FingerPoint(e.tfinger.x, e.tfinger.y));
      // FingerPoint adds no offset, so it converts a movement as well as a position.
      if (primaryFinger_ == e.tfinger.fingerId) Primary(true, FingerPoint(e.tfinger.dx, e.tfinger.dy));
      return;
    case SDL_FINGERUP:
      pointer_.Up(e.tfinger.fingerId, FingerPoint(e.tfinger.x, e.tfinger.y));
      if (primaryFinger_ == e.tfinger.fingerId) {
        primaryFinger_.reset();
        Primary(false, {});
      }
      return;
    case SDL_WINDOWEVENT:
      // The button may come up over another window; nothing stays held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        pointer_.CancelAll();
        primaryFinger_.reset();
        Primary(false, {});
      }
      return;
    default: return;
  }
}

}  // namespace engine
