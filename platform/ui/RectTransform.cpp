#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

static Vec2 ClampAnchor(Vec2 a) { return {Clamp01(a.x), Clamp01(a.y)}; }

void RectTransform::setLayout(const RectLayout& l) {
  layout_ = l;
  layout_.anchorMin = ClampAnchor(l.anchorMin);
  layout_.anchorMax = ClampAnchor(l.anchorMax);
}

void RectTransform::setAnchorMin(Vec2 a) { layout_.anchorMin = ClampAnchor(a); }
void RectTransform::setAnchorMax(Vec2 a) { layout_.anchorMax = ClampAnchor(a); }

Rect RectTransform::ScreenRect(const UiScreen& screen) const { return ScreenRectOf(gameObject(), screen); }
Rect RectTransform::ScreenRect() const { return ScreenRectOf(gameObject(), ScreenOf(engine())); }

// Recursion rather than a collected chain: UI trees are a handful of levels
// deep and this runs per hit test, so it stays free of allocation.
static Rect Resolve(const GameObject& obj, const UiScreen& screen, float& scale) {
  if (const Canvas* c = obj.GetComponent<Canvas>()) {
    scale = c->ScaleFor(screen);
    return Canvas::ScreenRect(screen);
  }
  Rect parent;
  if (const GameObject* p = obj.parent()) {
    parent = Resolve(*p, screen, scale);
  } else {
    scale = 1;
    parent = Canvas::ScreenRect(screen);
  }
  const RectTransform* rt = obj.GetComponent<RectTransform>();
  return rt ? rt->layout().Place(parent, scale) : parent;
}

Rect RectTransform::ScreenRectOf(const GameObject& obj, const UiScreen& screen) {
  float scale = 1;
  return Resolve(obj, screen, scale);
}

}  // namespace engine
