#pragma once
// A picture resource drawn in the object's rect, optionally only partly
// filled: progress bars, fuel gauges and cooldown dials set fillAmount.

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace engine {

enum class FillMethod {
  None,        // always drawn whole
  Horizontal,  // filled from the left edge
  Vertical,    // filled from the bottom edge
  Radial360,   // swept clockwise from the top
};

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}
  std::string_view typeName() const override { return "Image"; }
  const FieldTable* fields() const override;  // UiFields.cpp
  // SetSprite (text), SetFillAmount (float).
  const OperationTable* operations() const override;

  // Name of the picture resource; empty draws a plain block of colour.
  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string_view name) { sprite_ = name; }

  // Fraction drawn, clamped to 0..1 (NaN reads as 0).
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) { fillAmount_ = Clamp01(f); }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }

  // Letterbox the picture instead of stretching it to the rect.
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool on) { preserveAspect_ = on; }

 private:
  std::string sprite_;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::None;
  bool preserveAspect_ = false;
};

}  // namespace engine
