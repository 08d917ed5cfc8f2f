/*
 * Turns anchors, pivot, offset and size into a rect inside a given parent, with factories that
 * fill in those values for common cases.
 */
#include "platform/ui/RectLayout.h"

namespace engine {

Rect RectLayout::Place(Rect parent, float unitsPerCanvasUnit) const {
  Vec2 lo = parent.min() + Scale(parent.size(), anchorMin);
  Vec2 hi = parent.min() + Scale(parent.size(), anchorMax);
  Vec2 span = hi - lo;
  Vec2 size = span + sizeDelta * unitsPerCanvasUnit;
  // Centered({400, 120}) in a 1920x1080 parent at scale 1 puts pivotAt at (960, 540) and the
  // corner at (760, 480).
  Vec2 pivotAt = lo + Scale(span, pivot) + anchoredPosition * unitsPerCanvasUnit;
  Vec2 corner = pivotAt - Scale(size, pivot);
  return {corner.x, corner.y, size.x, size.y};
}

RectLayout RectLayout::Centered(Vec2 size, Vec2 offset) {
  RectLayout l;
  l.sizeDelta = size;
  l.anchoredPosition = offset;
  return l;
}

RectLayout RectLayout::Stretch(float left, float top, float right, float bottom) {
  RectLayout l;
  l.anchorMin = {0, 0};
  l.anchorMax = {1, 1};
  // Negative because it adds to the full span: margins 10 and 30 in a 200 wide parent leave 160.
  l.sizeDelta = {-(left + right), -(top + bottom)};
  // With the pivot in the middle, the centre moves by half the difference
  // between opposite margins.
  l.anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
  return l;
}

RectLayout RectLayout::Pinned(Vec2 anchor, Vec2 size, Vec2 offset) {
  RectLayout l;
  l.anchorMin = anchor;
  l.anchorMax = anchor;
  l.pivot = anchor;
  l.sizeDelta = size;
  l.anchoredPosition = offset;
  return l;
}

}  // namespace engine
