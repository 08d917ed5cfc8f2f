#include "platform/ui/Canvas.h"

#include <cmath>

namespace engine {

static constexpr float kMinScaleFactor = 1e-3f;  // pixels per canvas unit

void Canvas::setReferenceResolution(Vec2 r) {
  // NaN fails both comparisons and ends up at the floor as well.
  referenceResolution_ = {r.x >= 1 ? r.x : 1, r.y >= 1 ? r.y : 1};
}

void Canvas::setScaleFactor(float f) { scaleFactor_ = f >= kMinScaleFactor ? f : kMinScaleFactor; }

float Canvas::ScaleFor(const UiScreen& screen) const {
  if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return scaleFactor_;
  // A minimised window reports no area; nothing is visible then, and a
  // finite scale keeps canvas sizes finite.
  if (screen.width <= 0 || screen.height <= 0) return 1;
  // Blending in log space makes a 0.5 match treat "twice as wide" and "half
  // as tall" alike; a straight average would favour the larger ratio.
  float logW = std::log2(static_cast<float>(screen.width) / referenceResolution_.x);
  float logH = std::log2(static_cast<float>(screen.height) / referenceResolution_.y);
  return std::exp2(logW + (logH - logW) * match_);
}

Vec2 Canvas::CanvasSize(const UiScreen& screen) const {
  float s = ScaleFor(screen);
  return {static_cast<float>(screen.width) / s, static_cast<float>(screen.height) / s};
}

Rect Canvas::ScreenRect(const UiScreen& screen) {
  return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

}  // namespace engine
