#pragma once
// A control that picks a number in a range: volume, steering sensitivity,
// number of laps. The range may run backwards (min above max); the value
// always lies between the two.

#include <string_view>

#include "platform/ui/Rect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// Which way the value grows across the slider's rect.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  std::string_view typeName() const override { return "Slider"; }
  const FieldTable* fields() const override;  // UiFields.cpp
  // SetValue (float), SetNormalizedValue (float), SetInteractable (bool).
  const OperationTable* operations() const override;

  float value() const { return value_; }
  // Stores v clamped to the range (rounded first with wholeNumbers) and
  // tells onValueChanged when the stored value changes. False when it did
  // not change, when v is NaN, or when asked from inside onValueChanged.
  bool SetValue(float v);
  // For loading saved settings into the control without side effects.
  void SetValueWithoutNotify(float v);

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Setting the range at once avoids clamping against a half-changed one.
  // A value the new range moves is reported like any other change.
  // Infinite and NaN bounds are ignored.
  void SetRange(float min, float max);
  void setMinValue(float min) { SetRange(min, max_); }
  void setMaxValue(float max) { SetRange(min_, max); }

  // Whole steps only, for counts. With fractional bounds the range wins, so
  // a value clamped to a bound may still be fractional.
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);

  // Position in the range, 0 at min and 1 at max; 0 for an empty range.
  float normalizedValue() const;
  bool SetNormalizedValue(float t);

  SliderDirection direction() const { return direction_; }
  void setDirection(SliderDirection d) { direction_ = d; }
  // Where `point` lies along `rect` (the slider's own rect, pixels) in the
  // slider's direction, 0..1; 0 for an empty rect.
  float NormalizedAt(Vec2 point, const Rect& rect) const;
  // A pointer pressing or dragging at `point`: the value jumps there. An
  // empty rect leaves the value alone.
  bool SetFromPoint(Vec2 point, const Rect& rect);

  FloatEvent onValueChanged{*this, "onValueChanged"};

 private:
  float Conform(float v) const;
  // Stores an already conformed value; reports the change when asked to.
  void Store(float v, bool notify);

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
};

}  // namespace engine
