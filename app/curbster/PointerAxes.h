#pragma once
// The game's drag axes over the engine's primary pointer: "Mouse X" and
// "Mouse Y" in axis units of a tenth of a pixel's movement each, positive
// right and up, as the showroom's spin is tuned for.

#include "game/ui/PointerInput.h"
#include "platform/input/PrimaryPointer.h"

namespace curbster {

class PointerAxes final : public game::PointerInput {
 public:
  static constexpr float kAxisPerPixel = 0.1f;

  explicit PointerAxes(const engine::PrimaryPointer& p) : p_(p) {}
  bool primaryHeld() const override { return p_.held(); }
  bool primaryWentDown() const override { return p_.wentDown(); }
  float axisX() const override { return p_.motionX() * kAxisPerPixel; }
  float axisY() const override { return -p_.motionY() * kAxisPerPixel; }

 private:
  const engine::PrimaryPointer& p_;
};

}  // namespace curbster
