// How UiPainter lays out and draws a Text: markup into styled runs, runs
// into words, words into lines that wrap at the rect's width, lines placed
// by the alignment. Text may spill above and below the rect, never sideways
// unless a single word is wider than the rect.

#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/UiPaintText.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

struct Word {
  const TextRun* run = nullptr;
  std::string_view text;  // includes its trailing blanks
  float width = 0;        // pixels, with the blanks
  float inkWidth = 0;     // pixels, without them
  float px = 0;           // font size in pixels
  bool breakAfter = false;  // a line break follows
};

struct Line {
  size_t begin = 0, end = 0;  // words
  float width = 0;            // pixels, without the last word's blanks
  float height = 0;           // pixels
};

float CanvasScaleOf(const GameObject& o, const UiScreen& screen) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (const Canvas* c = p->GetComponent<Canvas>()) return c->ScaleFor(screen);
  return 1;
}

ImU32 ToU32(Color c) { return ImGui::ColorConvertFloat4ToU32({Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)}); }

float Measure(ImFont* font, float px, std::string_view s) {
  if (s.empty()) return 0;
  return font->CalcTextSizeA(px, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
}

// 0 for left or top, 0.5 for centre, 1 for right or bottom.
void AlignmentOf(TextAlignment a, float& h, float& v) {
  int i = static_cast<int>(a);
  h = static_cast<float>(i % 3) * 0.5f;
  v = static_cast<float>(i / 3) * 0.5f;
}

}  // namespace

void UiPainter::PaintText(ImDrawList& dl, const Text& text, const Rect& r, const UiScreen& screen) {
  if (text.text().empty()) return;
  float scale = CanvasScaleOf(text.gameObject(), screen);
  std::vector<TextRun> runs =
      ParseRichText(text.text(), text.color(), static_cast<float>(text.fontSize()), text.richText());

  std::vector<Word> words;
  for (const TextRun& run : runs) {
    ImFont* font = run.bold ? bold_ : regular_;
    float px = run.size * scale;
    std::string_view s = run.text;
    size_t i = 0;
    while (i < s.size()) {
      size_t j = i;
      while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;  // the word
      size_t ink = j;
      while (j < s.size() && s[j] == ' ') ++j;  // its blanks
      bool newline = j < s.size() && s[j] == '\n';
      Word w{&run, s.substr(i, j - i), 0, 0, px, newline};
      w.inkWidth = Measure(font, px, s.substr(i, ink - i));
      w.width = Measure(font, px, w.text);
      words.push_back(w);
      i = newline ? j + 1 : j;
    }
  }

  std::vector<Line> lines(1);
  float basePx = static_cast<float>(text.fontSize()) * scale;
  for (size_t k = 0; k < words.size(); ++k) {
    Line& line = lines.back();
    float before = line.end > line.begin ? words[line.end - 1].width : 0;
    float runningWidth = line.width - (line.end > line.begin ? words[line.end - 1].inkWidth : 0) + before;
    if (line.end > line.begin && runningWidth + words[k].inkWidth > r.width) {
      lines.push_back({k, k, 0, 0});
    }
    Line& cur = lines.back();
    float full = cur.end > cur.begin ? cur.width - words[cur.end - 1].inkWidth + words[cur.end - 1].width : 0;
    cur.width = full + words[k].inkWidth;
    cur.height = std::max(cur.height, words[k].px);
    cur.end = k + 1;
    if (words[k].breakAfter) lines.push_back({k + 1, k + 1, 0, 0});
  }
  float total = 0;
  for (Line& line : lines) {
    if (line.height <= 0) line.height = basePx;  // an empty line still takes room
    total += line.height;
  }

  float ha = 0, va = 0;
  AlignmentOf(text.alignment(), ha, va);
  float y = r.y + (r.height - total) * va;
  for (const Line& line : lines) {
    float x = r.x + (r.width - line.width) * ha;
    for (size_t k = line.begin; k < line.end; ++k) {
      const Word& w = words[k];
      ImFont* font = w.run->bold ? bold_ : regular_;
      // Smaller words sit on the line's baseline, not its top.
      float drop = (line.height - w.px) * 0.8f;
      dl.AddText(font, w.px, {std::round(x), std::round(y + drop)}, ToU32(w.run->color), w.text.data(),
                 w.text.data() + w.text.size());
      x += w.width;
    }
    y += line.height;
  }
}

}  // namespace engine
