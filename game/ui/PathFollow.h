#pragma once
// Following a polyline on the ground, shared by the autopilots: where along
// a segment a point is, which segment the car is alongside, the distance
// left to a point of the path, the point some metres further on, and how far
// an aim point is off the way the car travels. `end` is the index of the
// last point that counts (a leg may stop short of the path's end).

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Math.h"

namespace game::path_follow {

// 0 at point i, 1 at point i + 1 (either side beyond them).
inline float Along(const std::vector<engine::Vec3>& p, size_t i, engine::Vec3 pos) {
  engine::Vec3 d = p[i + 1] - p[i];
  float len2 = engine::Dot(d, d);
  return len2 > 1e-6f ? engine::Dot(pos - p[i], d) / len2 : 1.f;
}

// Moves `seg` on past every segment the car has left behind; returns where
// along the segment it now is.
inline float Advance(const std::vector<engine::Vec3>& p, size_t& seg, size_t end, engine::Vec3 pos) {
  float t = Along(p, seg, pos);
  while (t > 1 && seg + 1 < end) t = Along(p, ++seg, pos);
  return t;
}

// Metres still to drive to point `end`; below zero once past it.
inline float Left(const std::vector<engine::Vec3>& p, size_t seg, size_t end, float t) {
  float left = (1 - t) * engine::Distance(p[seg], p[seg + 1]);
  for (size_t i = seg + 1; i < end; ++i) left += engine::Distance(p[i], p[i + 1]);
  return left;
}

// The point `ahead` metres on from the car's place on the path, continuing
// straight on past point `end`.
inline engine::Vec3 Ahead(const std::vector<engine::Vec3>& p, size_t seg, size_t end, float t, float ahead) {
  ahead += std::clamp(t, 0.f, 1.f) * engine::Distance(p[seg], p[seg + 1]);
  size_t i = seg;
  while (i + 1 < end && ahead > engine::Distance(p[i], p[i + 1])) ahead -= engine::Distance(p[i], p[i + 1]), ++i;
  engine::Vec3 dir = p[i + 1] - p[i];
  return p[i] + (dir.Length() > 1e-3f ? dir.Normalized() * ahead : engine::Vec3{});
}

// Degrees the aim is off `travel` (unit, on the ground), positive to the right.
inline float HeadingError(engine::Vec3 pos, engine::Vec3 travel, engine::Vec3 aim) {
  engine::Vec3 to = aim - pos;
  if (to.Length() <= 0.1f) return 0.f;
  to = to.Normalized();
  return std::atan2(engine::Cross(travel, to).y, engine::Dot(travel, to)) * engine::kRad2Deg;
}

}  // namespace game::path_follow
