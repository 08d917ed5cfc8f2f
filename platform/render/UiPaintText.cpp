/*
 * Turns marked-up text into runs of one style each. ParseRichText walks the text once with a stack
 * of open styles: an opening tag pushes a changed copy of the top, the matching closing tag pops
 * it, and text takes the style on top. The value readers return nothing for input they cannot read
 * in full, which makes the parser show that tag as plain text.
 */
#include "platform/render/UiPaintText.h"

#include <charconv>
#include <cctype>
#include <optional>

namespace engine {

namespace {

std::optional<Color> NamedColor(std::string_view name) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"red", {1, 0, 0, 1}},       {"green", {0, 0.5f, 0, 1}},     {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}}, {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
  };
  for (const Named& n : kNames)
    if (n.name == name) return n.color;
  return std::nullopt;
}

std::optional<Color> HexColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha stays 1 when only six digits are given, whatever alpha the base colour has.
  float channel[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    unsigned v = 0;
    // Both digits must be consumed, so "1G" fails although its first digit parses. "FF8000" gives
    // 1, about 0.502 and 0.
    auto [end, ec] = std::from_chars(hex.data() + i * 2, hex.data() + i * 2 + 2, v, 16);
    if (ec != std::errc() || end != hex.data() + i * 2 + 2) return std::nullopt;
    channel[i] = static_cast<float>(v) / 255.f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

// Names are matched exactly, so "Red" is not a colour.
std::optional<Color> ColorValue(std::string_view v) {
  if (!v.empty() && v.front() == '#') return HexColor(v.substr(1));
  return NamedColor(v);
}

std::optional<float> SizeValue(std::string_view v) {
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // Whole numbers from 1 to 1000 only: "12.5" stops at the point and is refused.
  if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > 1000) return std::nullopt;
  return static_cast<float>(n);
}

struct Style {
  std::string tag;  // what closes it
  Color color;
  float size;
  bool bold;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color color, float size, bool richText) {
  std::vector<TextRun> runs;
  // The bottom entry is the caller's style. It is never popped, so the stack always has a top.
  std::vector<Style> stack{{"", color, size, false}};
  auto append = [&](std::string_view piece) {
    const Style& s = stack.back();
    // A new run starts only when the look changes, so "a<i>b</i>c" comes out as the single run
    // "abc".
    if (runs.empty() || runs.back().color != s.color || runs.back().size != s.size || runs.back().bold != s.bold)
      runs.push_back({std::string(), s.color, s.size, s.bold});
    runs.back().text.append(piece);
  };
  size_t i = 0;
  while (i < text.size()) {
    size_t close = richText && text[i] == '<' ? text.find('>', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      // Searching from i + 1 takes a '<' that has no '>' after it as text, so the loop always
      // moves forward.
      size_t next = richText ? text.find('<', i + 1) : std::string_view::npos;
      if (next == std::string_view::npos) next = text.size();
      append(text.substr(i, next - i));
      i = next;
      continue;
    }
    std::string_view tag = text.substr(i + 1, close - i - 1);
    bool understood = false;
    if (!tag.empty() && tag.front() == '/') {
      std::string_view name = tag.substr(1);
      // Only the innermost tag can close: in "<b><size=20>x</b>" the "</b>" is shown and both
      // styles stay open.
      if (stack.size() > 1 && stack.back().tag == name) {
        stack.pop_back();
        understood = true;
      }
    } else {
      // Starts from the enclosing style, so a tag changes one property and inherits the others.
      Style next = stack.back();
      size_t eq = tag.find('=');
      std::string_view name = tag.substr(0, eq);
      std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
      if (name == "color" && eq != std::string_view::npos) {
        if (auto c = ColorValue(value)) next.color = *c, understood = true;
      } else if (name == "size" && eq != std::string_view::npos) {
        if (auto sz = SizeValue(value)) next.size = *sz, understood = true;
      } else if ((name == "b" || name == "i") && eq == std::string_view::npos) {
        if (name == "b") next.bold = true;
        understood = true;
      }
      if (understood) {
        // Only the name is kept, without the value, because "</color>" closes "<color=red>".
        next.tag = std::string(name);
        stack.push_back(std::move(next));
      }
    }
    if (!understood) append(text.substr(i, close - i + 1));
    i = close + 1;
  }
  return runs;
}

}  // namespace engine
