/*
 * The rectangle comes from RectTransform for this object; nothing is cached here.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace engine {

Rect Graphic::ScreenRect(const UiScreen& screen) const {
  return RectTransform::ScreenRectOf(gameObject(), screen);
}

}  // namespace engine
