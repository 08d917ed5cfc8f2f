#pragma once
// Where a UI rect sits inside its parent's rect. Anchors are fractions of the
// parent (0,0 = its top-left corner, 1,1 = its bottom-right); when the two
// anchors differ on an axis the rect stretches with the parent on that axis.
// The pivot is a fraction of the rect itself, the point that
// anchoredPosition places. Offsets and sizes are in canvas units.

#include "platform/ui/Rect.h"

namespace engine {

struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Pivot's offset from the anchor reference point: the spot between the
  // anchors that the pivot fraction picks. Canvas units.
  Vec2 anchoredPosition;
  // Size on top of the anchored span; with equal anchors it is the size.
  // Canvas units.
  Vec2 sizeDelta{100, 100};

  // The rect in the parent's units, given the parent's rect and how many of
  // those units one canvas unit takes (the canvas scale, for pixels).
  Rect Place(Rect parent, float unitsPerCanvasUnit) const;

  // A fixed-size rect whose centre sits `offset` from the parent's centre.
  static RectLayout Centered(Vec2 size, Vec2 offset = {});
  // Fills the parent, keeping these margins from its edges.
  static RectLayout Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
  // A fixed-size rect pinned to one point of the parent by the same point of
  // itself, e.g. {1, 0} keeps its top-right corner at the parent's top-right
  // corner; `offset` then moves it (positive y is down).
  static RectLayout Pinned(Vec2 anchor, Vec2 size, Vec2 offset = {});
};

}  // namespace engine
