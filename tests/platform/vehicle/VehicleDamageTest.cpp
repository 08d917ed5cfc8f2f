// Which collisions damage the car, and what the crash hook hears about them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/vehicle/VehicleDamage.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// The game's side: notes every call as text.
class RecordingHook : public Behaviour, public CrashHook {
 public:
  std::string_view typeName() const override { return "RecordingHook"; }
  void OnDamagingContact(VehicleDamage&, const ContactPoint& p) override {
    calls.push_back("contact " + std::to_string(static_cast<int>(p.point.x)));
    if (destroyCarOnContact) engine().DestroyImmediate(&gameObject());
  }
  void CrashDetect(VehicleDamage& d) override {
    calls.push_back("crash");
    d.lastCrashTime = 100;  // the hook's own clock: must not hold up the next hit
  }
  std::vector<std::string> calls;
  bool destroyCarOnContact = false;
};

struct DamageFixture : SceneFixture {
  GameObject* car = nullptr;
  VehicleDamage* damage = nullptr;
  RecordingHook* hook = nullptr;
  explicit DamageFixture(bool withHook = true, double warmUpSeconds = 2) {
    StartScene([&](Scene& s) {
      car = &s.CreateObject("Car");
      if (withHook) hook = &car->AddComponent<RecordingHook>();
      damage = &car->AddComponent<VehicleDamage>();
      damage->minImpactSpeed = 4;
      damage->minSecondsBetweenHits = 1;
    });
    Seconds(warmUpSeconds);
  }
};

// A hit from the front: the other body comes at the car along -z.
Collision Hit(float speed, std::vector<ContactPoint> points = {{{0, 0, 1}, {0, 0, -1}, {}}}) {
  Collision c;
  c.relativeVelocity = {0, 0, -speed};
  c.contacts = std::move(points);
  return c;
}

TEST(VehicleDamage, OnlySpeedAlongTheNormalAboveTheThresholdDamages) {
  struct Case {
    const char* what;
    Vec3 relativeVelocity, normal;
    bool damaging;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"head on", {0, 0, -6}, {0, 0, -1}, true},
      {"normal the other way round", {0, 0, -6}, {0, 0, 1}, true},
      {"just under", {0, 0, -3.9f}, {0, 0, -1}, false},
      {"at the threshold is not above it", {0, 0, -4}, {0, 0, -1}, false},
      {"fast but scraping along a wall", {20, 0, -1}, {0, 0, -1}, false},
      {"diagonal: only the normal share counts", {3, 0, -3}, {0, 0, -1}, false},
      {"an unnormalised normal", {0, 0, -6}, {0, 0, -3}, true},
      {"not a number", {nan, 0, -6}, {0, 0, -1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DamageFixture f;
    Collision hit;
    hit.relativeVelocity = c.relativeVelocity;
    hit.contacts = {{{0, 0, 1}, c.normal, {}}};
    f.damage->OnCollisionEnter(hit);
    EXPECT_EQ(f.damage->damagingHits(), c.damaging ? 1 : 0);
    EXPECT_EQ(f.hook->calls.size(), c.damaging ? 2u : 0u);
    EXPECT_EQ(f.damage->totalDamage() > 0, c.damaging);
  }
}

TEST(VehicleDamage, SeveralContactPointsGiveOneCallEachButOneCrash) {
  DamageFixture f;
  // Two corners hit square on; a third point only grazes (its normal is
  // across the motion) and is left out.
  f.damage->OnCollisionEnter(Hit(8, {{{1, 0, 1}, {0, 0, -1}, {}},
                                     {{2, 0, 1}, {1, 0, 0}, {}},
                                     {{3, 0, 1}, {0, 0, -1}, {}}}));
  EXPECT_EQ(f.hook->calls, (std::vector<std::string>{"contact 1", "contact 3", "crash"}));
  EXPECT_EQ(f.damage->damagingHits(), 1);

  f.damage->OnCollisionEnter(Hit(8, {}));
  EXPECT_EQ(f.hook->calls.size(), 3u) << "a collision with no contact points has no normal to judge";
}

TEST(VehicleDamage, HitsInsideTheMinimumGapAreIgnored) {
  // A hit just after the level loads counts: there is no earlier hit to be close to.
  DamageFixture f(true, 0.2);
  f.damage->OnCollisionEnter(Hit(10));
  EXPECT_EQ(f.damage->damagingHits(), 1);
  f.Seconds(0.5);
  f.damage->OnCollisionEnter(Hit(10));  // the bounce of the same crash
  f.damage->OnCollisionEnter(Hit(30));  // however hard
  EXPECT_EQ(f.damage->damagingHits(), 1);
  EXPECT_EQ(f.hook->calls.size(), 2u);
  f.Seconds(0.6);
  f.damage->OnCollisionEnter(Hit(10));
  EXPECT_EQ(f.damage->damagingHits(), 2);
  EXPECT_EQ(f.damage->lastCrashTime, 100) << "left as the hook set it";

  f.Seconds(1.1);
  f.damage->OnCollisionEnter(Hit(3));   // too soft to count, so it starts no gap
  f.damage->OnCollisionEnter(Hit(10));
  EXPECT_EQ(f.damage->damagingHits(), 3);
}

TEST(VehicleDamage, DamageGrowsWithImpactOverStrengthAndStaysFinite) {
  DamageFixture f;
  f.damage->damageFactor = 2;
  f.damage->strength = 4;
  f.damage->OnCollisionEnter(Hit(10));
  EXPECT_FLOAT_EQ(f.damage->totalDamage(), (10 - 4) * 2 / 4.f);
  f.damage->strength = 0;
  f.Seconds(1.1);
  f.damage->OnCollisionEnter(Hit(10));
  EXPECT_TRUE(std::isfinite(f.damage->totalDamage()));
  EXPECT_GT(f.damage->totalDamage(), 3);
  f.damage->SetTotalDamage(0);
  EXPECT_EQ(f.damage->totalDamage(), 0);
}

TEST(VehicleDamage, TheHookIsFoundSetReplacedOrGoneSafely) {
  DamageFixture found;
  EXPECT_EQ(found.damage->hook(), found.hook) << "found among the car's behaviours at Awake";

  DamageFixture none(false);
  EXPECT_EQ(none.damage->hook(), nullptr);
  none.damage->OnCollisionEnter(Hit(10));
  EXPECT_EQ(none.damage->damagingHits(), 1) << "damage still counts without a hook";

  // Set explicitly on a car that has no hook of its own.
  RecordingHook& other = none.scene().CreateObject("Game").AddComponent<RecordingHook>();
  none.damage->SetHook(&other);
  none.Seconds(1.1);
  none.damage->OnCollisionEnter(Hit(10));
  EXPECT_EQ(other.calls.size(), 2u);

  none.engine.DestroyImmediate(&other.gameObject());
  EXPECT_EQ(none.damage->hook(), nullptr) << "a destroyed hook is dropped, not called";
  none.Seconds(1.1);
  none.damage->OnCollisionEnter(Hit(10));
  EXPECT_EQ(none.damage->damagingHits(), 3);

  // The hook wrecks the car on the first contact: nothing more is delivered.
  DamageFixture wreck;
  wreck.hook->destroyCarOnContact = true;
  Ref<GameObject> car(wreck.car);
  wreck.damage->OnCollisionEnter(Hit(10, {{{1, 0, 1}, {0, 0, -1}, {}}, {{2, 0, 1}, {0, 0, -1}, {}}}));
  EXPECT_FALSE(car);
}

}  // namespace
