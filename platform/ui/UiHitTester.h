#pragma once
// Which UI graphic is under a screen point, and pressing controls the way a
// pointer would. Screen points are pixels, origin at the top left, y down.
//
// Draw order, bottom to top: root canvases by sortingOrder, ties in
// hierarchy order (active scene, then the area that survives scene loads);
// within a canvas, pre-order, so parents lie under their children and
// earlier siblings under later ones. The pointer hits the topmost active,
// enabled graphic with raycastTarget set whose rect holds the point.
//
// The scene (and a provided screen's size) is read afresh on every call, so
// a tester may be kept across frames and window resizes, but it must not
// outlive its engine.

#include <vector>

#include "platform/ui/PressResult.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiScreen.h"

namespace engine {

class Engine;
class GameObject;
class Graphic;
class Selectable;

class UiHitTester {
 public:
  explicit UiHitTester(Engine& engine);  // on the engine's screen
  UiHitTester(Engine& engine, UiScreen screen);

  UiScreen screen() const { return provided_ ? *provided_ : fixed_; }

  // Every graphic a frame would draw, bottom first.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // The topmost graphic taking the pointer at `point`, or null (also for
  // points off the screen).
  Graphic* Raycast(Vec2 point) const;
  // The control a press at `point` reaches: the first Selectable on the hit
  // graphic's object or its parents. Null when the hit is not in a control.
  Selectable* SelectableAt(Vec2 point) const;

  // Presses `control` (its Button, else its Toggle) at the centre of its
  // rect, but only when a pointer there would reach it.
  PressResult Press(GameObject& control) const;
  // Whether a pointer at the centre of `control`'s rect would reach it: the
  // control is usable and nothing above it takes the pointer there. On
  // success `centre` is that point (pixels), for a pointer to go down at.
  PressResult Reach(const Selectable& control, Vec2& centre) const;
  // Presses whatever control the pointer reaches at `point`; a slider there
  // jumps to the point's position along it in its direction.
  PressResult PressAt(Vec2 point) const;

 private:
  Engine& engine_;
  const UiScreen* provided_ = nullptr;  // the application's, which it resizes
  UiScreen fixed_;
};

}  // namespace engine
