#pragma once
// The primary pointer (mouse button or first touch) as the showroom's
// drag-to-spin reads it. The application provides one through the engine's
// services when its platform has a pointer; without one nothing is ever
// held, so the showroom simply does not spin.

namespace game {

class PointerInput {
 public:
  virtual ~PointerInput() = default;
  virtual bool primaryHeld() const = 0;
  virtual bool primaryWentDown() const = 0;  // in this frame
  // Movement since the previous frame, in the pointer's axis units
  // ("Mouse X", "Mouse Y"): positive right and up.
  virtual float axisX() const = 0;
  virtual float axisY() const = 0;
};

}  // namespace game
