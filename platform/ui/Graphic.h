#pragma once
// Base of everything a canvas draws. A graphic with raycastTarget set takes
// the pointer over its rect, which also stops the pointer reaching anything
// drawn beneath it.

#include "platform/core/Behaviour.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiScreen.h"

namespace engine {

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  // Where it is drawn, pixels.
  Rect ScreenRect(const UiScreen& screen) const;

 private:
  Color color_;
  bool raycastTarget_ = true;
};

}  // namespace engine
