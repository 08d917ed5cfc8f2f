#pragma once
// The markup a Text control may carry, read into runs of one style each:
// <color=#RRGGBB>, <color=#RRGGBBAA> and a few colour names (red, green,
// blue, yellow, white, black, grey, orange) for colour; <size=N> for a size
// in canvas units; <b> for bold; <i> is accepted and drawn upright. Tags
// nest and close in order. A tag that does not parse, or a closing tag that
// does not match the open one, is shown as written, so a typo stays visible
// instead of eating text. With rich text off everything is literal.
//
// No GL here: the painter measures and draws the runs.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
  float size = 0;  // canvas units
  bool bold = false;
};

std::vector<TextRun> ParseRichText(std::string_view text, Color color, float size, bool richText);

}  // namespace engine
