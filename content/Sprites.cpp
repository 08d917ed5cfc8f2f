#include "content/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/render/Texture.h"

namespace content {

namespace {

// What covers a point of the picture (coordinates 0..1, y down): a grey
// level and whether it is covered at all.
struct Ink {
  float grey = 1;
  bool covered = false;
};
using Picture = std::function<Ink(float x, float y)>;

constexpr int kSamples = 3;  // per pixel and axis, for smooth edges

// `tint` colours the greys (0..1 per channel); white leaves them for the
// image's own colour to tint.
std::shared_ptr<const engine::Texture> Rasterize(const Picture& picture, std::array<float, 3> tint = {1, 1, 1}) {
  auto t = std::make_shared<engine::Texture>();
  t->width = t->height = kSpriteSize;
  t->rgba.resize(static_cast<size_t>(kSpriteSize) * kSpriteSize * 4);
  for (int py = 0; py < kSpriteSize; ++py)
    for (int px = 0; px < kSpriteSize; ++px) {
      float cover = 0, grey = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSpriteSize;
          float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSpriteSize;
          Ink ink = picture(x, y);
          if (!ink.covered) continue;
          cover += 1;
          grey += ink.grey;
        }
      uint8_t* p = &t->rgba[(static_cast<size_t>(py) * kSpriteSize + static_cast<size_t>(px)) * 4];
      float level = cover > 0 ? grey / cover : 1.f;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::lround(255.f * level * tint[static_cast<size_t>(c)]));
      p[3] = static_cast<uint8_t>(std::lround(255.f * cover / (kSamples * kSamples)));
    }
  return t;
}

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Inside a convex or star-shaped polygon given by its corners, by winding.
bool InsidePolygon(const std::vector<std::array<float, 2>>& pts, float x, float y) {
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    auto [xi, yi] = pts[i];
    auto [xj, yj] = pts[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

Ink Star(float x, float y) {
  static const std::vector<std::array<float, 2>> corners = [] {
    std::vector<std::array<float, 2>> c;
    for (int i = 0; i < 10; ++i) {
      float a = static_cast<float>(i) * 3.14159265f / 5 - 3.14159265f / 2;  // first point straight up
      float r = i % 2 ? 0.2f : 0.48f;
      c.push_back({0.5f + r * std::cos(a), 0.53f + r * std::sin(a)});
    }
    return c;
  }();
  if (!InsidePolygon(corners, x, y)) return {};
  // Lit from the upper left: the facets toward it a shade brighter.
  return {x + y < 1.f ? 1.f : 0.86f, true};
}

Ink Coin(float x, float y) {
  float d = Length(x - 0.5f, y - 0.5f);
  if (d > 0.47f) return {};
  if (d > 0.38f) return {0.78f, true};  // the rim
  // A raised bar across the face, like a minted mark.
  bool mark = std::fabs(x - 0.5f) < 0.07f && std::fabs(y - 0.5f) < 0.22f;
  return {mark ? 0.8f : 1.f, true};
}

Ink Gem(float x, float y) {
  static const std::vector<std::array<float, 2>> outline = {
      {0.22f, 0.18f}, {0.78f, 0.18f}, {0.95f, 0.38f}, {0.5f, 0.9f}, {0.05f, 0.38f}};
  if (!InsidePolygon(outline, x, y)) return {};
  if (y < 0.38f) return {x < 0.5f ? 1.f : 0.9f, true};  // the table
  return {x < 0.5f ? 0.82f : 0.68f, true};               // the pavilion
}

Ink Lock(float x, float y) {
  // The body, with a keyhole.
  if (x > 0.2f && x < 0.8f && y > 0.45f && y < 0.9f) {
    bool hole = Length(x - 0.5f, y - 0.6f) < 0.07f || (std::fabs(x - 0.5f) < 0.03f && y > 0.6f && y < 0.76f);
    return hole ? Ink{} : Ink{1.f, true};
  }
  // The shackle: a half ring over the body and its two legs.
  float d = Length(x - 0.5f, y - 0.45f);
  bool ring = d > 0.14f && d < 0.22f && y <= 0.45f;
  bool legs = y > 0.3f && y <= 0.45f && ((x > 0.28f && x < 0.36f) || (x > 0.64f && x < 0.72f));
  return ring || legs ? Ink{0.8f, true} : Ink{};
}

// The top-bar button's two looks: an arrow pointing left while a sub-panel is
// open, a cross on the main menu (where the button asks to quit).
Ink BackArrow(float x, float y) {
  static const std::vector<std::array<float, 2>> head = {{0.12f, 0.5f}, {0.48f, 0.18f}, {0.48f, 0.82f}};
  bool shaft = x > 0.4f && x < 0.88f && std::fabs(y - 0.5f) < 0.1f;
  return shaft || InsidePolygon(head, x, y) ? Ink{1.f, true} : Ink{};
}

Ink QuitCross(float x, float y) {
  const float kHalfWidth = 0.08f;  // of each bar, in picture units
  bool inBox = x > 0.15f && x < 0.85f && y > 0.15f && y < 0.85f;
  bool bar = std::fabs(x - y) < kHalfWidth * 1.41f || std::fabs(x + y - 1.f) < kHalfWidth * 1.41f;
  return inBox && bar ? Ink{1.f, true} : Ink{};
}

}  // namespace

void RegisterSprites(engine::Resources& r) {
  // Drawn when first shown: a headless run never pays for them.
  auto add = [&r](const char* name, Picture picture, std::array<float, 3> tint = {1, 1, 1}) {
    r.AddLazy<engine::Texture>(name, [picture = std::move(picture), tint] { return Rasterize(picture, tint); });
  };
  add("star", Star);
  // The two currencies keep their own colours wherever they are shown.
  add("coin", Coin, {1.f, 0.78f, 0.2f});
  add("gem", Gem, {0.35f, 0.8f, 1.f});
  add("lock", Lock);
  add("back", BackArrow);
  add("quit", QuitCross);
}

}  // namespace content
