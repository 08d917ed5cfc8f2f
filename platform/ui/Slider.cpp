/*
 * Keeps a number inside a range and reports when it moves. Direct sets, range changes and pointer
 * positions all pass through Conform and end in Store, the one place that writes value_. A pointer
 * position first becomes a fraction of the rect, then a value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Rect.h"

namespace engine {

const OperationTable* Slider::operations() const {
  static const OperationTable table = WithSelectableOps(OperationsOf<Slider>()
                                                            .Add("SetValue", &Slider::SetValue)
                                                            .Add("SetNormalizedValue", &Slider::SetNormalizedValue)
                                                            .Build());
  return &table;
}

// Rounds before clamping, so the range wins: with whole numbers in 0..2.5, 2.7 rounds to 3 and
// ends as 2.5. The bounds are sorted because std::clamp needs the lower one first and the range
// may run backwards.
float Slider::Conform(float v) const {
  if (wholeNumbers_) v = std::round(v);
  return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

void Slider::Store(float v, bool notify) {
  if (v == value_) return;
  value_ = v;
  if (!notify) return;
  // A change forced by the range while the listeners run is kept (the value
  // must stay in range) and reported as an error instead of recursing.
  if (onValueChanged.RejectWhileFiring("a range change moving the value")) return;
  onValueChanged.Invoke(value_);
}

bool Slider::SetValue(float v) {
  if (std::isnan(v)) return false;
  float next = Conform(v);
  // Tested ahead of the firing check, so a listener that sets the value already held gets false
  // without an error being logged.
  if (next == value_) return false;
  if (onValueChanged.RejectWhileFiring("SetValue")) return false;
  Store(next, true);
  return true;
}

void Slider::SetValueWithoutNotify(float v) {
  if (!std::isnan(v)) Store(Conform(v), false);
}

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  min_ = min;
  max_ = max;
  // The current value is fitted to the new range: 0 becomes 1 when the range turns into 1..10, and
  // listeners hear of it.
  Store(Conform(value_), true);
}

void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Store(Conform(value_), true);
}

float Slider::normalizedValue() const {
  if (max_ == min_) return 0;
  return (value_ - min_) / (max_ - min_);
}

float Slider::NormalizedAt(Vec2 point, const Rect& rect) const {
  bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  float span = horizontal ? rect.width : rect.height;
  if (!(span > 0)) return 0;
  float t = horizontal ? (point.x - rect.x) / span : (point.y - rect.y) / span;  // from the left or the top
  t = Clamp01(t);
  // Screen y grows downward, so bottom-to-top runs against it.
  bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::BottomToTop;
  return reversed ? 1 - t : t;
}

bool Slider::SetFromPoint(Vec2 point, const Rect& rect) {
  bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  // Tested here too, because NormalizedAt answers 0 for an empty rect and that would throw the
  // value to min.
  if (!((horizontal ? rect.width : rect.height) > 0)) return false;
  return SetNormalizedValue(NormalizedAt(point, rect));
}

bool Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return false;
  // Also holds for a backwards range: from 10 to 0, a fraction of 0.25 gives 7.5.
  return SetValue(min_ + (max_ - min_) * Clamp01(t));
}

}  // namespace engine
