// Ring levels: laying out the rings, collecting them in order, and what
// completing the level records, shows and pays.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/levels/LevelManager.h"
#include "game/levels/PickUp.h"
#include "game/levels/VehicleMenu.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/audio/AudioTestSupport.h"

using namespace game;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr const char* kRingSound = "Ring Sound";

struct RingSetup {
  std::vector<Vec3> positions{{0, 0.5f, 0}, {0, 0.5f, 20}, {0, 0.5f, 40}};
  int levelBuildIndex = 3;  // dummy scenes are added before the level to reach it
  bool withRing = true;
  bool withPhysics = false;
};

// A ring level: the controller, the win popup with its hidden panel, the
// guidance arrow, an inactive spawner on "Canves" and a listener.
struct RingLevel : testing_support::AudioFixture {
  std::unique_ptr<engine::Physics> physics;
  LevelManager* lm = nullptr;
  VehicleMenu* menu = nullptr;
  GameObject* panel = nullptr;
  GameObject* arrow = nullptr;
  std::function<void(engine::Scene&)> extra;

  void Start(const RingSetup& setup) {
    if (setup.withPhysics) {
      physics = std::make_unique<engine::Physics>();
      physics->Install(engine);
    }
    auto clip = testing_support::SilentClip(kRingSound, 0.5);
    const engine::Template& ring = engine.resources().AddTemplate("Ring", [clip](GameObject& root) {
      GameObject& trigger = root.CreateChild("Collider");
      trigger.AddComponent<engine::BoxCollider>(Vec3{6, 6, 1}).setTrigger(true);
      trigger.AddComponent<engine::AudioSource>(clip).SetPlayOnAwake(false);
      trigger.AddComponent<PickUp>();
    });
    for (int i = 0; i < setup.levelBuildIndex; ++i) engine.scenes().Add({"Dummy " + std::to_string(i), {}});
    StartScene([&](engine::Scene& s) {
      s.CreateObject("Main Camera").AddComponent<engine::AudioListener>();
      GameObject& popup = s.CreateObject(std::string(LevelManager::kWinPopUp));
      panel = &popup.CreateChild("Panel");
      panel->SetActive(false);
      arrow = &s.CreateObject("Arrow");
      GameObject& canvas = s.CreateObject("Canves");
      canvas.setTag("Canves");
      menu = &canvas.AddComponent<VehicleMenu>();
      canvas.SetActive(false);  // the spawner itself is not under test
      GameObject& m = s.CreateObject("Level Manager");
      m.setTag(std::string(LevelManager::kTag));
      lm = &m.AddComponent<LevelManager>();
      lm->ring = setup.withRing ? &ring : nullptr;
      lm->ringPosition = setup.positions;
      lm->directionArrow = arrow;
      if (extra) extra(s);
    });
    ASSERT_EQ(scene().buildIndex(), setup.levelBuildIndex);
  }

  PickUp& Pickup(size_t i) { return *lm->ringsobject.at(i)->child(0)->GetComponent<PickUp>(); }
  size_t Plays(const std::string& ringName) {
    size_t n = 0;
    for (const auto& e : Events(engine::VoiceEventKind::Play, kRingSound)) n += e.source == ringName;
    return n;
  }
};

// What a trigger hears when an object (and its root) passes through it.
engine::Contact Touch(GameObject& obj) {
  engine::Contact c;
  c.gameObject = &obj;
  c.root = &obj.root();
  return c;
}

GameObject& Car(engine::Scene& s) {
  GameObject& car = s.CreateObject("Player Car");
  car.setTag("Car");
  return car;
}

void ExpectDirection(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

TEST(RingLayout, RingsStandInOrderNamedLevelAndFacingTheWayOn) {
  RingLevel f;
  RingSetup setup;
  setup.positions = {{0, 0, 0}, {0, 1, 20}, {15, 2, 20}, {15, 0, 40}};
  f.Start(setup);
  ASSERT_EQ(f.lm->ringsobject.size(), 4u);
  // Each faces the next ring at its own height; the last looks back at the one before.
  const Vec3 facing[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  for (size_t i = 0; i < 4; ++i) {
    GameObject& r = *f.lm->ringsobject[i];
    SCOPED_TRACE("ring " + std::to_string(i));
    EXPECT_EQ(r.transform().position(), setup.positions[i]);
    ASSERT_NE(r.child(0), nullptr);
    EXPECT_EQ(r.child(0)->name(), std::to_string(i));
    ExpectDirection(r.transform().forward(), facing[i], "forward");
    // Only the ring due first is marked at the start, and its sound is silent.
    EXPECT_EQ(r.child(0)->CompareTag(PickUp::kTag), i == 0);
    EXPECT_EQ(f.Pickup(i)._audio->mute(), i == 0);
    EXPECT_EQ(f.Pickup(i)._LevelManager, f.lm);
  }
  EXPECT_EQ(f.lm->collectedRings, 0);
  EXPECT_EQ(f.lm->winPopUp->name(), LevelManager::kWinPopUp);
  // The car starts on the first ring, pointed at the second (climbing 1 in 20).
  EXPECT_EQ(f.menu->spawnPoint, setup.positions[0]);
  ExpectDirection(engine::Quat::Euler(f.menu->spawnRot) * Vec3::Forward(), Vec3{0, 1, 20}.Normalized(), "start");
}

TEST(RingLayout, TooFewPositionsOrNoRingIsReportedAndBuildsNothing) {
  struct Case {
    const char* what;
    std::vector<Vec3> positions;
    bool withRing;
    const char* error;
  };
  const Case cases[] = {
      {"no positions", {}, true, "needs at least two ring positions, has 0"},
      {"one position", {{3, 0, 3}}, true, "needs at least two ring positions, has 1"},
      {"no template", {{0, 0, 0}, {0, 0, 9}}, false, "has no ring template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RingLevel f;
    RingSetup setup;
    setup.positions = c.positions;
    setup.withRing = c.withRing;
    const uint64_t since = f.engine.log().end();
    f.Start(setup);
    EXPECT_TRUE(f.engine.log().Contains(c.error, since));
    int rings = 0;
    f.engine.ForEachObject([&](GameObject& o) {
      rings += o.name() == "Ring";
      return true;
    });
    EXPECT_EQ(rings, 0);
    for (auto& r : f.lm->ringsobject) EXPECT_FALSE(r);
    if (c.positions.size() < 2) {
      EXPECT_EQ(f.menu->spawnPoint, Vec3{});  // no start to give
    }
    f.lm->Call("IsTaskComplete");  // nothing laid out, so nothing can be won
    EXPECT_FALSE(f.lm->completed());
    f.Frames(2);  // and nothing breaks later
  }
}

TEST(RingPickup, OutOfOrderOrNotTheCarOnlyPlaysTheSound) {
  RingLevel f;
  GameObject* car = nullptr;
  GameObject* cone = nullptr;
  GameObject* taggedChild = nullptr;
  f.extra = [&](engine::Scene& s) {
    car = &Car(s);
    cone = &s.CreateObject("Cone");
    GameObject& truck = s.CreateObject("Truck");
    taggedChild = &truck.CreateChild("Bumper");
    taggedChild->setTag("Car");  // only the root's tag names the player's car
  };
  f.Start({});
  f.Frames(1);
  f.Pickup(2).OnTriggerEnter(Touch(*car));   // skips ahead
  f.Pickup(1).OnTriggerEnter(Touch(*car));   // skips ahead
  f.Pickup(0).OnTriggerEnter(Touch(*cone));  // due, but not the car
  f.Pickup(0).OnTriggerEnter(Touch(*taggedChild));
  f.Frames(1);
  EXPECT_EQ(f.Plays("2"), 1u);
  EXPECT_EQ(f.Plays("1"), 1u);
  EXPECT_EQ(f.Plays("0"), 2u);
  EXPECT_EQ(f.lm->collectedRings, 0);
  for (auto& r : f.lm->ringsobject) EXPECT_TRUE(r->activeSelf());
  EXPECT_FALSE(f.lm->ringsobject[1]->CompareTag(PickUp::kTag));
}

TEST(RingPickup, InOrderEachRingGoesAndTheNextLightsUp) {
  RingLevel f;
  GameObject* car = nullptr;
  f.extra = [&](engine::Scene& s) { car = &Car(s); };
  f.Start({});
  f.Frames(1);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("collect " + std::to_string(i));
    f.Pickup(i).OnTriggerEnter(Touch(*car));
    EXPECT_EQ(f.lm->collectedRings, static_cast<int>(i + 1));
    EXPECT_FALSE(f.lm->ringsobject[i]->activeSelf());
    EXPECT_TRUE(f.lm->ringsobject[i + 1]->CompareTag(PickUp::kTag));
    EXPECT_EQ(f.Pickup(i + 1).light, PickUp::kNextRing);
    if (i + 2 < 3) {
      EXPECT_EQ(f.Pickup(i + 2).light, engine::Color::White());
    }
  }
  EXPECT_FALSE(f.lm->completed());
  EXPECT_TRUE(f.arrow->activeSelf());
  f.Frames(1);
  // Collected rings play twice: any touch, then the collection. The first is silent.
  auto plays = f.Events(engine::VoiceEventKind::Play, kRingSound);
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(plays[0].source, "0");
  EXPECT_FLOAT_EQ(plays[0].volume, 0);
  EXPECT_EQ(plays[2].source, "1");
  EXPECT_GT(plays[2].volume, 0);
  EXPECT_NEAR(f.Pickup(1).light.g, 1.f, 1e-6);
  EXPECT_NEAR(f.Pickup(1).light.r, 123 / 255.f, 1e-6);
}

// Drives the fixture's car through every ring in order by hand.
void CollectAll(RingLevel& f, GameObject& car) {
  for (size_t i = 0; i < f.lm->ringsobject.size(); ++i) f.Pickup(i).OnTriggerEnter(Touch(car));
}

TEST(RingCompletion, TheWinPopupComesFiveSecondsAfterTheLastRingAndTheClockStops) {
  RingLevel f;
  GameObject* car = nullptr;
  f.extra = [&](engine::Scene& s) { car = &Car(s); };
  f.Start({});
  f.Frames(1);
  auto& prefs = Prefs(f.engine);
  CollectAll(f, *car);
  EXPECT_TRUE(f.lm->completed());
  EXPECT_FALSE(f.arrow->activeSelf());
  EXPECT_EQ(prefs.GetInt(keys::LevelComplete, -1), 1);  // build index 3 is ring level 1
  f.Seconds(4.8);
  EXPECT_FALSE(f.panel->activeSelf());
  EXPECT_EQ(prefs.GetInt(keys::Coins, 0), 0);
  EXPECT_EQ(f.engine.time().timeScale, 1);
  f.Seconds(0.4);
  EXPECT_TRUE(f.panel->activeSelf());
  EXPECT_EQ(prefs.GetInt(keys::Coins, 0), LevelManager::kRewardCoins);
  EXPECT_EQ(f.engine.time().timeScale, 0);
  // Asking again by name cannot pay a second time.
  f.lm->Call("IsTaskComplete");
  f.lm->Call("LevelComplete");
  f.engine.time().timeScale = 1;
  f.Seconds(6);
  EXPECT_EQ(prefs.GetInt(keys::Coins, 0), LevelManager::kRewardCoins);
}

TEST(RingCompletion, RecordsOnlyAHigherLevelAndPaysEveryTime) {
  struct Case {
    int buildIndex;
    std::optional<int> storedLevel;
    std::optional<int> coins;
    int wantLevel;
    int wantCoins;
  };
  const Case cases[] = {
      {3, std::nullopt, std::nullopt, 1, 2000},  // first ring level, fresh player
      {5, 2, 150, 3, 2150},                      // a new best
      {5, 3, 0, 3, 2000},                        // a replay of the best
      {4, 7, 500, 7, 2500},                      // a replay of an easier level still pays
      {3, 1, INT_MAX - 100, 1, INT_MAX},         // a huge balance does not wrap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("build index " + std::to_string(c.buildIndex));
    RingLevel f;
    auto& prefs = Prefs(f.engine);
    if (c.storedLevel) prefs.SetInt(keys::LevelComplete, *c.storedLevel);
    if (c.coins) prefs.SetInt(keys::Coins, *c.coins);
    GameObject* car = nullptr;
    f.extra = [&](engine::Scene& s) { car = &Car(s); };
    RingSetup setup;
    setup.levelBuildIndex = c.buildIndex;
    f.Start(setup);
    f.Frames(1);
    CollectAll(f, *car);
    f.Seconds(5.5);
    EXPECT_EQ(prefs.GetInt(keys::LevelComplete, -1), c.wantLevel);
    EXPECT_EQ(prefs.GetInt(keys::Coins, -1), c.wantCoins);
  }
}

TEST(RingCompletion, ADrivenCarCollectsEveryRingAndCompletesWhileMoving) {
  RingLevel f;
  engine::Rigidbody* body = nullptr;
  f.extra = [&](engine::Scene& s) {
    GameObject& car = Car(s);
    car.transform().SetPosition({0, 0.5f, -10});
    car.AddComponent<engine::BoxCollider>(Vec3{2, 1, 4});
    body = &car.AddComponent<engine::Rigidbody>(1200.f);
    body->setUseGravity(false);
  };
  RingSetup setup;
  setup.withPhysics = true;
  f.Start(setup);
  body->SetVelocity({0, 0, 20});  // m/s: 50 m of rings in about 3 s
  int frames = 0;
  while (!f.lm->completed() && frames < 600) {
    f.Frames(1);
    ++frames;
  }
  ASSERT_TRUE(f.lm->completed()) << "collected " << f.lm->collectedRings;
  EXPECT_GT(body->velocity().z, 15);
  EXPECT_EQ(f.lm->collectedRings, 3);
  for (auto& r : f.lm->ringsobject) EXPECT_FALSE(r->activeSelf());
  EXPECT_GE(f.Plays("1"), 1u);
  f.Seconds(5.2);
  EXPECT_TRUE(f.panel->activeSelf());
  EXPECT_EQ(f.engine.time().timeScale, 0);
}

}  // namespace
