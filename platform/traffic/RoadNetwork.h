#pragma once
// The roads AI traffic drives on: lanes as polylines with a direction (first
// point to last) and a speed limit, joined end to start, and junctions where
// several lanes end and say who gives way. Read from a road file
// (RoadFile.h); immutable once read, so every spawner and container of a
// scene may share one.
//
// Units: metres and metres per second. A lane position `s` is the distance
// along its centre line from its first point.

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct Lane {
  std::string id;
  std::vector<Vec3> points;      // at least two, in driving order
  std::vector<float> distances;  // distance of each point from the first, metres
  float speedLimit = 0;          // m/s
  std::vector<int> next;         // lanes a car may take at the end (indices)
  int junction = -1;             // junction the end enters, -1 for none
  bool giveWay = false;          // at that junction: waits for a gap in the others

  float length() const { return distances.empty() ? 0.f : distances.back(); }
};

struct Junction {
  std::string id;
  Vec3 centre;
  float radius = 8;       // metres: a car inside it holds the junction
  float gapSeconds = 4;   // a car giving way wants at least this much time before a priority car arrives
  std::vector<int> approaches;  // lanes whose end enters here
};

struct LanePoint {
  int lane = -1;
  float s = 0;
  float distance = std::numeric_limits<float>::infinity();  // from the query point, metres
};

class RoadNetwork {
 public:
  std::string name;  // the file it was read from, for messages
  std::vector<Lane> lanes;
  std::vector<Junction> junctions;

  // A point of the lane's centre line; s is clamped to the lane.
  Vec3 PointAt(int lane, float s) const;
  // The driving direction at s (unit, horizontal when the lane is level),
  // smoothed over `span` metres either side so a car turns through a corner
  // point instead of snapping.
  Vec3 DirectionAt(int lane, float s, float span = 2.f) const;
  // The nearest point of any lane's centre line.
  LanePoint Nearest(Vec3 p) const;
  // Lane index by id, -1 when none.
  int Find(std::string_view id) const;
  // Fills distances from points (the reader calls it).
  static void Measure(Lane& lane);
};

}  // namespace engine
