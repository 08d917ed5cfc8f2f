#pragma once
// The 2D layout of a UI object, relative to its parent's rect. The 3D
// Transform of a UI object is not used for layout.
//
// Resolving a rect walks up to the nearest Canvas: a Canvas object fills the
// screen, each RectTransform below it places itself in its parent's rect,
// and an object without a RectTransform takes its parent's rect unchanged.
// Outside any canvas the screen is the root and one canvas unit is a pixel.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiScreen.h"

namespace engine {

class GameObject;

class RectTransform : public Behaviour {
 public:
  RectTransform() = default;
  explicit RectTransform(const RectLayout& layout) { setLayout(layout); }
  std::string_view typeName() const override { return "RectTransform"; }
  const FieldTable* fields() const override;  // UiFields.cpp

  const RectLayout& layout() const { return layout_; }
  // Anchors are clamped to 0..1 on each axis; the rest is taken as given.
  void setLayout(const RectLayout& l);

  Vec2 anchorMin() const { return layout_.anchorMin; }
  void setAnchorMin(Vec2 a);
  Vec2 anchorMax() const { return layout_.anchorMax; }
  void setAnchorMax(Vec2 a);
  Vec2 pivot() const { return layout_.pivot; }
  void setPivot(Vec2 p) { layout_.pivot = p; }
  Vec2 anchoredPosition() const { return layout_.anchoredPosition; }
  void setAnchoredPosition(Vec2 p) { layout_.anchoredPosition = p; }
  Vec2 sizeDelta() const { return layout_.sizeDelta; }
  void setSizeDelta(Vec2 s) { layout_.sizeDelta = s; }

  // This object's rect on the screen, pixels.
  Rect ScreenRect(const UiScreen& screen) const;
  Rect ScreenRect() const;  // on the engine's screen
  // The same for any object, with or without a RectTransform of its own.
  static Rect ScreenRectOf(const GameObject& obj, const UiScreen& screen);

 private:
  RectLayout layout_;
};

}  // namespace engine
