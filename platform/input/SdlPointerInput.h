#pragma once
// The mouse's left button and touch fingers pressing UI controls. Each is a
// pointer of its own in a UiPointer, so two thumbs can hold the throttle and
// a steering button at once. SDL's mouse events that merely echo a touch are
// skipped; the finger already pressed.
//
// Points arrive in window coordinates (mouse) or as fractions of the window
// (fingers) and are turned into pixels of the engine's UiScreen, which the
// window keeps at the drawable size, so on a high-density display what is
// hit is what is drawn.
//
// The mouse's left button and the first finger down also drive the
// engine's PrimaryPointer (held, and movement in pixels) when the game
// provides one, for dragging.

#include <cstdint>
#include <optional>

#include "platform/input/SdlEventListener.h"
#include "platform/ui/UiPointer.h"

namespace engine {

class Engine;

class SdlPointerInput final : public SdlEventListener {
 public:
  // Must not outlive `engine`.
  explicit SdlPointerInput(Engine& engine) : engine_(engine), pointer_(engine) {}
  void OnSdlEvent(const SDL_Event& event) override;

  UiPointer& pointer() { return pointer_; }

  static constexpr UiPointer::PointerId kMouse = -1;  // SDL finger ids are not negative

 private:
  Vec2 MousePoint(unsigned windowId, int x, int y) const;
  Vec2 FingerPoint(float x, float y) const;

  void Primary(bool held, Vec2 motion);

  Engine& engine_;
  UiPointer pointer_;
  std::optional<int64_t> primaryFinger_;  // the finger that drags, while it is down
};

}  // namespace engine
