#pragma once
// Pointers (the mouse and each finger) pressing, dragging and releasing UI
// controls, through the same hit testing and presses the automation runner
// uses. The window's input layer feeds it; points are pixels on the UI
// screen, origin at the top left.
//
// Down on a usable control holds it: onPointerDown fires and a slider jumps
// to the point. While held, moving drags a slider along. Up releases it: if
// the pointer is still over the same control, the press completes as the
// runner's press does (a button clicks, a toggle flips), then onPointerUp
// fires. A held control is released even when it has become unusable in
// the meantime, so a pedal never stays down.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/PressResult.h"
#include "platform/ui/UiHitTester.h"

namespace engine {

class Selectable;

class UiPointer {
 public:
  using PointerId = int64_t;  // the mouse and every finger each have their own

  explicit UiPointer(Engine& engine) : tester_(engine) {}  // on the engine's screen
  UiPointer(Engine& engine, UiScreen screen) : tester_(engine, screen) {}

  // Pressed when a usable control took the pointer; otherwise why not.
  PressResult Down(PointerId pointer, Vec2 point);
  void Move(PointerId pointer, Vec2 point);
  // True when the release completed a press (click, flip, slide).
  bool Up(PointerId pointer, Vec2 point);
  // Releases every held control without completing a press: the window lost
  // focus or the touch was cancelled.
  void CancelAll();

  // The control `pointer` holds, or null.
  Selectable* held(PointerId pointer) const;
  const UiHitTester& tester() const { return tester_; }

 private:
  struct Hold {
    PointerId pointer = 0;
    Ref<Selectable> control;
  };
  void Release(size_t index, bool complete, Vec2 point, bool& completed);

  UiHitTester tester_;
  std::vector<Hold> holds_;  // a handful at most: one per finger
};

}  // namespace engine
