#include "platform/render/UiPaintFill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTau = 6.28318530718f;

// Clockwise angle from straight up to the direction (dx, dy), y down: 0 at
// the top, a quarter turn at the right. 0..kTau.
float ClockAngle(float dx, float dy) {
  float a = std::atan2(dx, -dy);
  return a < 0 ? a + kTau : a;
}

void Quad(Vec2 a, Vec2 b, std::vector<Vec2>& out) {
  // Hub at the centre keeps the fan shape for every method.
  out.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
  out.push_back({a.x, a.y});
  out.push_back({b.x, a.y});
  out.push_back({b.x, b.y});
  out.push_back({a.x, b.y});
  out.push_back({a.x, a.y});
}

}  // namespace

void FillFan(const Rect& r, FillMethod method, float amount, std::vector<Vec2>& out) {
  out.clear();
  float t = method == FillMethod::None ? 1.f : Clamp01(amount);
  if (!(r.width > 0) || !(r.height > 0) || t <= 0) return;
  switch (method) {
    case FillMethod::None:
      Quad(r.min(), r.max(), out);
      return;
    case FillMethod::Horizontal:
      Quad(r.min(), {r.x + r.width * t, r.y + r.height}, out);
      return;
    case FillMethod::Vertical:
      Quad({r.x, r.y + r.height * (1 - t)}, r.max(), out);
      return;
    case FillMethod::Radial360: break;
  }
  Vec2 c = r.center();
  float hw = r.width / 2, hh = r.height / 2;
  float sweep = kTau * t;
  out.push_back(c);
  out.push_back({c.x, r.y});  // straight up
  // Corners clockwise from the top right, each where the sweep passes it.
  const Vec2 corners[] = {{r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}, r.min()};
  for (Vec2 k : corners)
    if (ClockAngle(k.x - c.x, k.y - c.y) < sweep) out.push_back(k);
  // Where the sweep's edge leaves the rect.
  float dx = std::sin(sweep), dy = -std::cos(sweep);
  float sx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : INFINITY;
  float sy = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : INFINITY;
  float s = std::min(sx, sy);
  out.push_back({c.x + dx * s, c.y + dy * s});
}

}  // namespace engine
