// AI cars on the road: following with the Intelligent Driver Model, stopping
// behind what stands in the lane without touching it, giving way at a
// junction, and being knocked about by the player's car.

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/platform/traffic/TrafficTestSupport.h"

namespace traffic_test {
namespace {

struct FollowCase {
  const char* name;
  float leaderSpeed;   // m/s wanted by the car ahead (0: it stands)
  bool playerAhead;    // the player's car stands in the lane instead
  float finalSpeed;    // m/s the follower ends at
  float gapLow, gapHigh;  // m, where its gap ends
};

TEST(TrafficDriving, AFollowerKeepsItsDistanceAndStopsWithoutTouching) {
  const FollowCase cases[] = {
      // Steady following: the gap is the minimum gap plus the time headway at that speed (2.5 + 1.5 * 8).
      {"behind a slower car", 8, false, 8, 12.5f, 16.5f},
      {"behind a standing car", 0, false, 0, 1.5f, 3.5f},
      {"behind the player's car", 0, true, 0, 1.5f, 3.5f},
  };
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.name);
    TrafficScene t(Roads(StraightRoad(1500)), [&](Scene& s) {
      if (!c.playerAhead) return;
      GameObject& player = s.CreateObject("Player");
      player.setTag("Car");
      player.transform().SetPosition({0, 0.7f, 150});
      player.AddComponent<Rigidbody>(1500.f).setKinematic(true);
      player.AddComponent<BoxCollider>(Vec3{2, 1.4f, 4.5f});
    });
    TrafficCar* leader = c.playerAhead ? nullptr : t.Spawn(0, 150, c.leaderSpeed);
    TrafficCar* follower = t.Spawn(0, 20, 14);
    ASSERT_TRUE(follower);
    float minGap = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 60 * 45; ++i) {
      t.Frames(1);
      float ahead = leader ? leader->s - leader->length / 2 : 150 - 4.5f / 2;
      minGap = std::min(minGap, ahead - follower->s - follower->length / 2);
    }
    EXPECT_EQ(follower->state, TrafficCar::State::Driving);
    EXPECT_NEAR(follower->speed, c.finalSpeed, 0.3f);
    float ahead = leader ? leader->s - leader->length / 2 : 150 - 4.5f / 2;
    float gap = ahead - follower->s - follower->length / 2;
    EXPECT_GE(gap, c.gapLow);
    EXPECT_LE(gap, c.gapHigh);
    EXPECT_GT(minGap, 1.f) << "it never came near touching";
    // The kinematic car was really moved: its object is where its lane says.
    EXPECT_NEAR(follower->transform().position().z, follower->s, 0.05f);
  }
}

// Two roads cross at the origin: the main road (along +x) has the right of
// way, the side road (along +z) gives way.
const char* kCross = R"({"lanes": [
  {"id": "main-in", "points": [[-200, 0, 0], [-8, 0, 0]], "speedLimit": 12, "next": ["main-out"]},
  {"id": "main-out", "points": [[-8, 0, 0], [400, 0, 0]], "speedLimit": 12},
  {"id": "side-in", "points": [[0, 0, -150], [0, 0, -8]], "speedLimit": 8, "next": ["side-out"]},
  {"id": "side-out", "points": [[0, 0, -8], [0, 0, 400]], "speedLimit": 8}],
 "junctions": [
  {"id": "cross", "at": [0, 0, 0], "radius": 8, "gapSeconds": 4,
   "approaches": [{"lane": "main-in", "giveWay": false}, {"lane": "side-in", "giveWay": true}]}]})";

struct GiveWayCase {
  const char* name;
  int mainCars;     // a platoon on the main road, arriving with the side car
  bool sideStops;   // the side car comes to a stand at its line
};

TEST(TrafficDriving, ASideRoadCarWaitsForAGapOnTheMainRoad) {
  const GiveWayCase cases[] = {
      {"main road busy", 3, true},
      {"main road clear", 0, false},
  };
  for (const GiveWayCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto roads = Roads(kCross);
    TrafficScene t(roads);
    int mainIn = roads->Find("main-in"), sideIn = roads->Find("side-in"), sideOut = roads->Find("side-out");
    std::vector<TrafficCar*> main;
    for (int i = 0; i < c.mainCars; ++i) main.push_back(t.Spawn(mainIn, 160 - 22.f * i, 12));
    TrafficCar* side = t.Spawn(sideIn, 120, 12);
    ASSERT_TRUE(side);
    float sideSlowest = side->speed;
    float closest = std::numeric_limits<float>::infinity();
    int crossedTogether = 0;
    for (int i = 0; i < 60 * 40; ++i) {
      t.Frames(1);
      Vec3 sp = side->transform().position();
      if (side->lane == sideIn) sideSlowest = std::min(sideSlowest, side->speed);
      for (TrafficCar* m : main) {
        Vec3 mp = m->transform().position();
        closest = std::min(closest, Distance(sp, mp));
        // Both inside the junction at once is what giving way prevents.
        if (Distance(sp, {}) < 8 && Distance(mp, {}) < 8) ++crossedTogether;
      }
    }
    EXPECT_EQ(crossedTogether, 0);
    EXPECT_GT(closest, 4.f);
    EXPECT_EQ(side->lane, sideOut) << "it went on once the way was clear";
    EXPECT_GT(side->s, 50.f);
    if (c.sideStops) {
      EXPECT_LT(sideSlowest, 0.3f);
    } else {
      EXPECT_GT(sideSlowest, 3.5f) << "nothing to wait for: it did not even slow down";
    }
    for (TrafficCar* m : main) EXPECT_GT(m->transform().position().x, 100.f) << "the main road was not held up";
  }
}

TEST(TrafficDriving, ThePlayerHittingACarSetsItTumblingUntilItRejoinsOrGoes) {
  struct HitCase {
    const char* name;
    float speed;  // m/s of the player's car
  };
  const HitCase cases[] = {{"a nudge", 5}, {"a hard hit", 16}};
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto roads = Roads(StraightRoad(400));
    Rigidbody* player = nullptr;
    TrafficScene t(roads, [&](Scene& s) {
      GameObject& o = s.CreateObject("Player");
      o.setTag("Car");
      o.transform().SetPosition({-2.5f, 0.71f, 50});
      player = &o.AddComponent<Rigidbody>(1500.f);
      o.AddComponent<BoxCollider>(Vec3{2, 1.4f, 4.5f});
    });
    TrafficCar* car = t.Spawn(0, 50, 0);  // standing
    ASSERT_TRUE(car);
    t.Frames(2);
    player->SetVelocity({c.speed, 0, 0});
    bool knocked = false;
    for (int i = 0; i < 60 * 2 && !knocked; ++i) {
      t.Frames(1);
      knocked = car->state == TrafficCar::State::Knocked;
    }
    ASSERT_TRUE(knocked) << "the contact set it tumbling";
    EXPECT_FALSE(car->body()->isKinematic());
    t.Frames(30);
    EXPECT_GT(car->transform().position().x, 0.05f) << "the hit moved it as a dynamic body";
    for (int i = 0; i < 60 * 20 && car->state == TrafficCar::State::Knocked; ++i) t.Frames(1);
    ASSERT_NE(car->state, TrafficCar::State::Knocked) << "it came to rest";
    if (car->state == TrafficCar::State::Driving) {
      EXPECT_TRUE(car->body()->isKinematic());
      EXPECT_TRUE(car->gameObject().activeInHierarchy());
      EXPECT_LT(roads->Nearest(car->transform().position()).distance, 0.05f) << "back on its lane";
    } else {
      EXPECT_FALSE(car->gameObject().activeInHierarchy()) << "taken off the road";
    }
    if (c.speed < 6) {
      EXPECT_EQ(car->state, TrafficCar::State::Driving) << "a nudge leaves it near its lane";
    }
  }
}

}  // namespace
}  // namespace traffic_test
