#pragma once
// The root of a UI tree. A Canvas object's rect is the whole screen; the
// canvas decides how many pixels one canvas unit takes, so layouts written
// for the reference resolution keep their proportions on other screens.
//
// Only canvases with no Canvas above them are sorted against each other; a
// canvas inside another draws within it in hierarchy order but still sets
// the scale for what lies below it. Switching a canvas off (component
// disabled or object inactive) hides everything it holds.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiScreen.h"

namespace engine {

enum class CanvasScaleMode {
  ConstantPixelSize,    // one canvas unit is scaleFactor pixels on any screen
  ScaleWithScreenSize,  // the reference resolution is stretched to the screen
};

class Canvas : public Behaviour {
 public:
  std::string_view typeName() const override { return "Canvas"; }
  const FieldTable* fields() const override;  // UiFields.cpp

  // Higher draws on top of, and takes the pointer before, lower.
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  CanvasScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(CanvasScaleMode m) { scaleMode_ = m; }
  // Canvas units the layout is designed in; each axis at least 1.
  Vec2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vec2 r);
  // 0 follows the screen width, 1 its height; between blends the two.
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float m) { match_ = Clamp01(m); }
  // Pixels per canvas unit for ConstantPixelSize; kept positive.
  float scaleFactor() const { return scaleFactor_; }
  void setScaleFactor(float f);

  // Pixels per canvas unit on this screen.
  float ScaleFor(const UiScreen& screen) const;
  // The screen in canvas units.
  Vec2 CanvasSize(const UiScreen& screen) const;
  // What every Canvas object's rect is: the full screen, in pixels.
  static Rect ScreenRect(const UiScreen& screen);

 private:
  int sortingOrder_ = 0;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution_{1920, 1080};
  float match_ = 0;
  float scaleFactor_ = 1;
};

}  // namespace engine
