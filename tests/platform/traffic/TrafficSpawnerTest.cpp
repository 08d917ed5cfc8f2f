// The spawner keeps a bounded number of cars near itself, appearing where the
// viewer does not look, and takes off the road what is beyond the visibility
// distance; switched inactive, the spawner spawns nothing and the container
// hides and stops its cars.

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/traffic/TrafficTestSupport.h"

namespace traffic_test {
namespace {

// A 300 m square loop round the origin, driven anticlockwise seen from above.
const char* kLoop = R"({"lanes": [
  {"id": "south", "points": [[-150, 0, -150], [150, 0, -150]], "speedLimit": 12, "next": ["east"]},
  {"id": "east", "points": [[150, 0, -150], [150, 0, 150]], "speedLimit": 12, "next": ["north"]},
  {"id": "north", "points": [[150, 0, 150], [-150, 0, 150]], "speedLimit": 12, "next": ["west"]},
  {"id": "west", "points": [[-150, 0, 150], [-150, 0, -150]], "speedLimit": 12, "next": ["south"]}]})";

class SpawnerTest : public ::testing::Test {
 protected:
  std::unique_ptr<TrafficScene> t;
  TrafficContainer* container = nullptr;
  TrafficSpawner* spawner = nullptr;
  GameObject* camera = nullptr;

  void StartLoop(bool spawnerActive = true) {
    t = std::make_unique<TrafficScene>(Roads(kLoop), [&](Scene& s) {
      GameObject& o = s.CreateObject("TrafficSpawner");
      o.SetActive(spawnerActive);
      spawner = &o.AddComponent<TrafficSpawner>();
      spawner->roads = Roads(kLoop);
      spawner->container = s.FindPath("TrafficCarsContainer")->GetComponent<TrafficContainer>();
      spawner->maxCars = 6;
      spawner->spawnRadius = 250;
      spawner->despawnDistance = 300;
      spawner->hiddenDistance = 250;  // closer than this only behind the camera
      camera = &s.CreateObject("Camera");
      camera->setTag("MainCamera");  // at the origin, looking along +z
    });
    container = t->container;
  }
  void Seconds(double s) { t->Seconds(s); }
  void Frames(int n) { t->Frames(n); }
  bool Live(const TrafficCar* car) const { return car && car->state != TrafficCar::State::Parked; }
};

TEST_F(SpawnerTest, KeepsAtMostItsBoundAndSpawnsOutOfSight) {
  StartLoop();
  std::vector<bool> wasLive;
  int peak = 0, seenSpawns = 0;
  for (int i = 0; i < 60 * 30; ++i) {
    Frames(1);
    const auto& cars = container->cars();
    wasLive.resize(cars.size(), false);
    for (size_t k = 0; k < cars.size(); ++k) {
      TrafficCar* car = cars[k].get();
      bool live = Live(car);
      if (live && !wasLive[k]) {
        ++seenSpawns;
        Vec3 p = car->transform().position();
        EXPECT_TRUE(p.z < 0 || p.Length() >= 250) << "appeared in view at " << p.x << ", " << p.z;
        for (size_t j = 0; j < cars.size(); ++j)
          if (j != k && Live(cars[j].get())) {
            EXPECT_GE(Distance(p, cars[j]->transform().position()), 14.f) << "appeared on top of another car";
          }
      }
      wasLive[k] = live;
    }
    peak = std::max(peak, container->liveCount());
  }
  EXPECT_EQ(peak, 6);
  EXPECT_EQ(container->liveCount(), 6);
  EXPECT_GE(seenSpawns, 6);
  // Every pair keeps the spawn gap or more while they circulate.
  const auto& cars = container->cars();
  for (size_t a = 0; a < cars.size(); ++a)
    for (size_t b = a + 1; b < cars.size(); ++b)
      EXPECT_GT(Distance(cars[a]->transform().position(), cars[b]->transform().position()), 5.f);
}

TEST_F(SpawnerTest, CarsBeyondTheVisibilityDistanceAreTakenOffAndReused) {
  StartLoop();
  // The cars wear a registered template as their look.
  const Template& look = t->fx.engine.resources().AddTemplate("Traffic Van", [](GameObject& root) {
    root.CreateChild("Van Body");
  });
  spawner->carTemplates = {&look};
  Seconds(10);
  ASSERT_EQ(container->liveCount(), 6);
  for (const auto& c : container->cars()) {
    ASSERT_EQ(c->gameObject().childCount(), 1u);
    EXPECT_TRUE(c->gameObject().child(0)->FindChild("Van Body"));
  }
  size_t made = container->cars().size();
  // 2 km away: every car is beyond 300 m, and no lane lies within reach.
  spawner->transform().SetPosition({2000, 0, 0});
  Seconds(0.5);
  EXPECT_EQ(container->liveCount(), 0);
  for (const auto& c : container->cars()) EXPECT_FALSE(c->gameObject().activeInHierarchy());
  // Back home, the same cars come back on the road; none is made anew.
  spawner->transform().SetPosition({0, 0, 0});
  Seconds(10);
  EXPECT_EQ(container->liveCount(), 6);
  EXPECT_EQ(container->cars().size(), made);
  // At the edge: a despawn distance below the loop's nearest point (150 m) takes all off.
  spawner->despawnDistance = 140;
  spawner->spawnRadius = 140;
  Seconds(0.5);
  EXPECT_EQ(container->liveCount(), 0);
}

TEST_F(SpawnerTest, AnInactiveSpawnerSpawnsNothing) {
  StartLoop(false);
  Seconds(5);
  EXPECT_EQ(container->liveCount(), 0);
  EXPECT_TRUE(container->cars().empty());
  spawner->gameObject().SetActive(true);
  Seconds(5);
  EXPECT_GT(container->liveCount(), 0);
}

TEST_F(SpawnerTest, AnInactiveContainerHidesAndHoldsItsCars) {
  StartLoop();
  Seconds(10);
  ASSERT_EQ(container->liveCount(), 6);
  PhysicsWorld* world = t->physics.activeWorld();
  size_t bodies = world->bodyCount();
  std::vector<float> where;
  for (const auto& c : container->cars()) where.push_back(c->s);
  container->gameObject().SetActive(false);
  spawner->gameObject().SetActive(false);
  Seconds(3);
  world->Flush();
  EXPECT_EQ(world->bodyCount(), bodies - 6) << "their bodies left the world";
  for (size_t k = 0; k < container->cars().size(); ++k) {
    const TrafficCar* car = container->cars()[k].get();
    EXPECT_FALSE(car->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(car->s, where[k]) << "nothing drove while hidden";
  }
  container->gameObject().SetActive(true);
  spawner->gameObject().SetActive(true);
  Seconds(1);
  EXPECT_EQ(container->liveCount(), 6);
  int moved = 0;
  for (size_t k = 0; k < container->cars().size(); ++k) moved += container->cars()[k]->s != where[k];
  EXPECT_GT(moved, 0);
}

TEST(Spawner, PutsNoCarDownInsideAJunction) {
  // Two short roads crossing at the origin: much of their length lies inside the crossing.
  auto roads = Roads(R"({"lanes": [
    {"id": "we", "points": [[-30, 0, 0], [-8, 0, 0]], "speedLimit": 10, "next": ["we-out"]},
    {"id": "we-out", "points": [[-8, 0, 0], [30, 0, 0]], "speedLimit": 10},
    {"id": "sn", "points": [[0, 0, -30], [0, 0, -8]], "speedLimit": 10, "next": ["sn-out"]},
    {"id": "sn-out", "points": [[0, 0, -8], [0, 0, 30]], "speedLimit": 10}],
   "junctions": [{"id": "x", "at": [0, 0, 0], "radius": 8,
     "approaches": [{"lane": "we", "giveWay": false}, {"lane": "sn", "giveWay": true}]}]})");
  TrafficSpawner* spawner = nullptr;
  TrafficScene t(roads, [&](Scene& s) {
    spawner = &s.CreateObject("TrafficSpawner").AddComponent<TrafficSpawner>();
    spawner->roads = roads;
    spawner->maxCars = 40;
    spawner->spawnGap = 1;
    spawner->hiddenDistance = 0;
  });
  spawner->container = t.container;
  int spawned = 0;
  for (int i = 0; i < 400; ++i) {
    if (!spawner->Check()) continue;
    for (const auto& c : t.container->cars()) {
      if (c->state == TrafficCar::State::Parked) continue;
      ++spawned;
      EXPECT_GE(Distance(c->transform().position(), {}), 13.f) << "put down inside the crossing";
      t.container->Despawn(*c);
    }
  }
  EXPECT_GT(spawned, 50) << "the rest of the roads are used";
}

}  // namespace
}  // namespace traffic_test
