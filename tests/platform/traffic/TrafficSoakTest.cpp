// Minutes of traffic on two loops that cross each other four times: one loop
// has the right of way at every crossing, the other gives way. No car may be
// stuck, none may come near another, and every car keeps going round.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/traffic/TrafficTestSupport.h"

namespace traffic_test {
namespace {

constexpr float kStopLine = 8;  // m before a crossing

// The last corner joins back to the first, which is not repeated. Neighbouring corners must
// differ, because PointOf and Along divide by the length of a side.
struct Loop {
  std::string name;
  std::vector<Vec3> corners;  // closed, in driving order
  bool giveWay;
};

// Fills at with the distance from corner 0 to each corner, plus the full lap as an extra last
// entry. Loop "a" gives 0, 200, 260, 460, 520.
float Perimeter(const Loop& l, std::vector<float>& at) {
  at.assign(l.corners.size() + 1, 0.f);
  for (size_t i = 0; i < l.corners.size(); ++i)
    at[i + 1] = at[i] + Distance(l.corners[i], l.corners[(i + 1) % l.corners.size()]);
  return at.back();
}

// The inverse of Along: turns a distance along the loop into a point. Adding a lap before fmod
// accepts u down to minus one lap, and values past the end wrap: on loop "a", 582 becomes 62, the
// point x = -38, z = -30.
Vec3 PointOf(const Loop& l, const std::vector<float>& at, float u) {
  u = std::fmod(u + at.back(), at.back());
  for (size_t i = 0; i < l.corners.size(); ++i)
    if (u <= at[i + 1]) return Lerp(l.corners[i], l.corners[(i + 1) % l.corners.size()], (u - at[i]) / (at[i + 1] - at[i]));
  return l.corners.front();
}

// Projects p onto each side and takes the first one it lies on, within 1 mm. Crossing (30, 0, -30)
// on loop "a" has t = 130 / 200 = 0.65 on the first side, so the result is 130.
float Along(const Loop& l, const std::vector<float>& at, Vec3 p) {
  for (size_t i = 0; i < l.corners.size(); ++i) {
    Vec3 a = l.corners[i], b = l.corners[(i + 1) % l.corners.size()];
    float t = Dot(p - a, b - a) / (b - a).SqrLength();
    if (t >= 0 && t <= 1 && Distance(a + (b - a) * t, p) < 1e-3f) return at[i] + t * (at[i + 1] - at[i]);
  }
  ADD_FAILURE() << "crossing not on the loop";
  return 0;
}

// Rounds to whole metres, so corners, crossings and stop lines should fall on whole coordinates,
// or the written road shifts from the computed one.
std::string Num(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
std::string Pt(Vec3 p) { return "[" + Num(p.x) + ", 0, " + Num(p.z) + "]"; }

// Each loop is cut kStopLine before every crossing; the lane ending there is
// that crossing's approach.
std::string Network(const std::vector<Loop>& loops, const std::vector<Vec3>& crossings) {
  std::string lanes, junctions;
  // Kept outside the loop over loops, so that each crossing collects the approaches of both roads
  // that meet there.
  std::vector<std::string> approaches(crossings.size());
  for (const Loop& l : loops) {
    std::vector<float> at;
    float total = Perimeter(l, at);
    std::vector<std::pair<float, size_t>> cuts;  // arc position of each stop line, its crossing
    for (size_t c = 0; c < crossings.size(); ++c)
      cuts.push_back({std::fmod(Along(l, at, crossings[c]) - kStopLine + total, total), c});
    // Crossings are listed in no particular driving order, but lane k must run to the next cut
    // along the loop. Loop "a" gets cuts at 62, 122, 322 and 382.
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 0; k < cuts.size(); ++k) {
      float from = cuts[k].first, to = cuts[(k + 1) % cuts.size()].first;
      // The last lane passes corner 0: from 382 to 62 becomes 382 to 582 on a 520 m lap.
      if (to <= from) to += total;
      std::string id = l.name + std::to_string(k), next = l.name + std::to_string((k + 1) % cuts.size());
      std::string pts = Pt(PointOf(l, at, from));
      // The second lap finds corners beyond the wrap: the lane from 382 to 582 needs the corner at
      // 460 and corner 0 at 520. The 0.01 margins keep a corner that sits on a cut from being
      // written twice.
      for (int lap = 0; lap < 2; ++lap)
        for (size_t i = 0; i < l.corners.size(); ++i) {
          float u = at[i] + total * static_cast<float>(lap);
          if (u > from + 0.01f && u < to - 0.01f) pts += ", " + Pt(l.corners[i]);
        }
      pts += ", " + Pt(PointOf(l, at, to));
      lanes += std::string(lanes.empty() ? "" : ",\n") + "{\"id\": \"" + id + "\", \"points\": [" + pts +
               "], \"speedLimit\": 12, \"next\": [\"" + next + "\"]}";
      // Lane k starts at cut k and ends at cut k + 1, so it is the approach of the latter's
      // crossing.
      size_t crossing = cuts[(k + 1) % cuts.size()].second;
      approaches[crossing] += std::string(approaches[crossing].empty() ? "" : ", ") + "{\"lane\": \"" + id +
                              "\", \"giveWay\": " + (l.giveWay ? "true" : "false") + "}";
    }
  }
  for (size_t c = 0; c < crossings.size(); ++c)
    junctions += std::string(junctions.empty() ? "" : ",\n") + "{\"id\": \"j" + std::to_string(c) + "\", \"at\": " +
                 Pt(crossings[c]) + ", \"approaches\": [" + approaches[c] + "]}";
  return "{\"lanes\": [" + lanes + "],\n\"junctions\": [" + junctions + "]}";
}

TEST(TrafficSoak, ThreeMinutesOnCrossingLoopsLeaveNobodyStuckOrTouching) {
  const std::vector<Loop> loops = {
      {"a", {{-100, 0, -30}, {100, 0, -30}, {100, 0, 30}, {-100, 0, 30}}, false},
      {"b", {{-30, 0, -100}, {30, 0, -100}, {30, 0, 100}, {-30, 0, 100}}, true},
  };
  const std::vector<Vec3> crossings = {{-30, 0, -30}, {30, 0, -30}, {30, 0, 30}, {-30, 0, 30}};
  auto roads = Roads(Network(loops, crossings));
  ASSERT_TRUE(roads);
  ASSERT_EQ(roads->junctions.size(), 4u);
  TrafficScene t(roads);
  // Nine cars on each loop, spread along its lanes clear of the crossings, wanting 10 to 14 m/s.
  int n = 0;
  for (const char* loop : {"a", "b"})
    for (int lane = 0, onLoop = 0; lane < static_cast<int>(roads->lanes.size()); ++lane) {
      if (roads->lanes[static_cast<size_t>(lane)].id[0] != loop[0]) continue;
      // A 60 m lane takes one car and a 200 m lane up to six, so the four lanes of a loop fill as
      // 1, 6, 1 and 1, where the cap of nine stops it.
      for (float s = 24; s < roads->lanes[static_cast<size_t>(lane)].length() - 20 && onLoop < 9; s += 30, ++onLoop)
        ASSERT_TRUE(t.Spawn(lane, s, 10.f + static_cast<float>(n++ % 5)));
    }
  ASSERT_EQ(n, 18);
  // The vectors below are matched to cars by index and sized once, so the list must keep its size
  // and order during the run.
  const auto& cars = t.container->cars();
  std::vector<Vec3> lastMoved(cars.size());
  std::vector<double> movedAt(cars.size(), 0);
  std::vector<float> travelled(cars.size(), 0);
  double longestStand = 0;
  float closest = std::numeric_limits<float>::infinity();
  constexpr int kFrames = 60 * 180;
  for (int f = 0; f < kFrames; ++f) {
    t.Frames(1);
    double now = t.fx.engine.time().time;
    for (size_t i = 0; i < cars.size(); ++i) {
      const TrafficCar& car = *cars[i];
      ASSERT_EQ(car.state, TrafficCar::State::Driving);
      // Distance is summed from speed, taking one frame as 1/60 s, so going round the loop keeps
      // adding up.
      travelled[i] += car.speed / 60.f;
      Vec3 p = car.transform().position();
      // A car counts as moved once it is over 1 m from its last mark, so creeping does not hide a
      // jam: at 0.02 m/s the mark would stay for 50 s.
      if (Distance(p, lastMoved[i]) > 1) {
        lastMoved[i] = p;
        movedAt[i] = now;
      }
      longestStand = std::max(longestStand, now - movedAt[i]);
      for (size_t k = i + 1; k < cars.size(); ++k) {
        // This is the distance between the two objects' positions, not the gap between their
        // bodies.
        float d = Distance(p, cars[k]->transform().position());
        closest = std::min(closest, d);
      }
    }
  }
  std::printf("[ traffic  ] closest pair %.2f m, longest stand %.1f s\n", closest, longestStand);
  EXPECT_GT(closest, 3.f) << "two cars came near touching";
  EXPECT_LT(longestStand, 30.0) << "a car stood half a minute";
  // 600 m is a little more than one 520 m lap, an average of about 3.3 m/s over the three minutes.
  for (size_t i = 0; i < cars.size(); ++i) EXPECT_GT(travelled[i], 600.f) << "car " << i << " hardly got round";
}

}  // namespace
}  // namespace traffic_test
