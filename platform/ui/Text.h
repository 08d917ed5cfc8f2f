#pragma once
// A line or block of text drawn in the object's rect. With rich text on,
// colour markup such as <color=#ff0000>LAP 3</color> may appear in the text;
// it is kept as written and interpreted when the text is drawn.

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string text) : text_(std::move(text)) {}
  std::string_view typeName() const override { return "Text"; }
  const FieldTable* fields() const override;  // UiFields.cpp
  // SetText (text).
  const OperationTable* operations() const override;

  const std::string& text() const { return text_; }
  void setText(std::string_view t) { text_ = t; }

  // Canvas units, at least 1.
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size >= 1 ? size : 1; }
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment a) { alignment_ = a; }
  // Off shows markup literally, for text typed by players.
  bool richText() const { return richText_; }
  void setRichText(bool on) { richText_ = on; }

 private:
  std::string text_;
  int fontSize_ = 32;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  bool richText_ = true;
};

}  // namespace engine
