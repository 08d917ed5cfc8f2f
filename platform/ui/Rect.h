#pragma once
// 2D values for user-interface layout. UI space follows the screen: origin at
// the top left, x to the right, y down. Units are whatever the caller works
// in: canvas units for layout input, pixels for resolved rects.

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

// Per-axis product, for fractions of a size (anchors, pivots).
constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

struct Rect {
  float x = 0, y = 0;           // top-left corner
  float width = 0, height = 0;  // negative when a layout squeezes it inside out

  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Half-open, so a point on the edge shared by two neighbouring rects
  // belongs to exactly one of them. Empty or inside-out rects hold nothing.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// 0..1, with NaN read as 0 so a bad number from a script cannot spread.
inline float Clamp01(float v) {
  if (!(v > 0)) return 0;  // also catches NaN
  return v < 1 ? v : 1;
}

}  // namespace engine
