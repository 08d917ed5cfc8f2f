/*
 * Measures lanes and answers position queries on them. Measure turns points into running
 * distances, which the queries use to convert between `s` and a place, so it must run again
 * whenever points change. PointAt and DirectionAt check neither the index nor that the lane has
 * points.
 */
#include "platform/traffic/RoadNetwork.h"

#include <algorithm>

namespace engine {

void RoadNetwork::Measure(Lane& lane) {
  lane.distances.assign(lane.points.size(), 0.f);
  for (size_t i = 1; i < lane.points.size(); ++i)
    lane.distances[i] = lane.distances[i - 1] + Distance(lane.points[i - 1], lane.points[i]);
}

Vec3 RoadNetwork::PointAt(int index, float s) const {
  const Lane& lane = lanes[static_cast<size_t>(index)];
  if (s <= 0) return lane.points.front();
  if (s >= lane.length()) return lane.points.back();
  // Lanes have few points; the segment is found by a binary search anyway
  // since a long curved road may have many.
  auto it = std::upper_bound(lane.distances.begin(), lane.distances.end(), s);
  // Here s lies between 0 and the length, so i is at least 1. With distances 0, 5, 11 and s = 7, i
  // is 2 and t is (7 - 5) / 6, a third.
  size_t i = static_cast<size_t>(it - lane.distances.begin());
  float a = lane.distances[i - 1], b = lane.distances[i];
  float t = b > a ? (s - a) / (b - a) : 0.f;
  return Lerp(lane.points[i - 1], lane.points[i], t);
}

Vec3 RoadNetwork::DirectionAt(int index, float s, float span) const {
  const Lane& lane = lanes[static_cast<size_t>(index)];
  float from = std::max(0.f, s - span), to = std::min(lane.length(), s + span);
  Vec3 d = PointAt(index, to) - PointAt(index, from);
  // Where a lane doubles back, both ends of the window can fall on one spot; the line from first
  // to last point then decides.
  if (d.SqrLength() < 1e-8f) d = lane.points.back() - lane.points.front();
  return d.Normalized();
}

LanePoint RoadNetwork::Nearest(Vec3 p) const {
  LanePoint best;
  for (size_t l = 0; l < lanes.size(); ++l) {
    const Lane& lane = lanes[l];
    for (size_t i = 1; i < lane.points.size(); ++i) {
      Vec3 a = lane.points[i - 1], ab = lane.points[i] - a;
      float len2 = ab.SqrLength();
      float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
      float d = Distance(p, a + ab * t);
      // Strictly less, so the earlier lane wins a tie; without lanes the result keeps lane -1.
      if (d < best.distance) {
        best.lane = static_cast<int>(l);
        best.s = lane.distances[i - 1] + t * (lane.distances[i] - lane.distances[i - 1]);
        best.distance = d;
      }
    }
  }
  return best;
}

int RoadNetwork::Find(std::string_view id) const {
  for (size_t i = 0; i < lanes.size(); ++i)
    if (lanes[i].id == id) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
