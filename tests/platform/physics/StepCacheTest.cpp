// What the physics keeps between steps instead of working it out again:
// who hears a collider, resting contacts, poses of unmoved objects. Each test
// changes what the kept answer depends on and checks it is noticed.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

// Who hears a collider is kept between steps, so each change to the
// hierarchy must be seen: a listener on the body's object, one switched off
// and on, one destroyed mid-contact (its handle must not be used), a
// deactivated one.
TEST_F(PhysicsTest, WhoHearsARestingBodyFollowsListenersComingAndGoing) {
  Start([&](Scene& s) {
    Ground(s);
    GameObject& crate = s.CreateObject("Crate");
    crate.transform().SetPosition({0, 0.5f, 0});
    crate.AddComponent<Rigidbody>(10.f);
    crate.CreateChild("Shape").AddComponent<BoxCollider>(Vec3{1, 1, 1});
  });
  Seconds(3);  // settled and asleep
  GameObject& crate = *fx.engine.FindPath("Crate");
  GameObject& shape = *fx.engine.FindPath("Crate/Shape");
  ASSERT_TRUE(crate.GetComponent<Rigidbody>()->IsSleeping());
  Recorder& onBody = crate.AddComponent<Recorder>();
  Frames(3);
  EXPECT_GT(onBody.stays, 0) << "a listener on the body's object hears its child collider";
  onBody.setEnabled(false);
  onBody.Clear();
  Frames(3);
  EXPECT_EQ(onBody.stays, 0) << "switched off, it hears nothing";
  onBody.setEnabled(true);
  Frames(3);
  EXPECT_GT(onBody.stays, 0) << "switched on again, it hears the stays again";

  Recorder& onShape = shape.AddComponent<Recorder>();
  Frames(3);
  EXPECT_GT(onShape.stays, 0);
  fx.engine.DestroyImmediate(&onShape);
  onBody.Clear();
  Frames(3);
  EXPECT_GT(onBody.stays, 0) << "the other listener still hears after one is destroyed";

  GameObject& other = crate.CreateChild("Listener");
  Recorder& elsewhere = other.AddComponent<Recorder>();
  Frames(3);
  EXPECT_EQ(elsewhere.stays, 0) << "a sibling object does not hear the collider";

  fx.engine.DestroyImmediate(&onBody);
  Frames(3);
  EXPECT_EQ(world().contactPairCount(), 1u) << "unheard, the resting pair is still tracked";
  Recorder& late = shape.AddComponent<Recorder>();
  shape.SetActive(false);
  Frames(2);
  EXPECT_EQ(late.Sequence(), "") << "inactive: neither its exit nor anything else";
  EXPECT_EQ(world().contactPairCount(), 0u);
  shape.SetActive(true);
  crate.GetComponent<Rigidbody>()->WakeUp();  // a body rebuilt asleep is not collided again until woken
  Frames(3);
  EXPECT_EQ(late.Sequence(), "CollisionEnter(Ground)");
}

// A heard pair at rest still gets its contact points every step, though
// nothing there is simulated again.
TEST_F(PhysicsTest, ARestingHeardPairKeepsItsContactPoints) {
  struct Points : Behaviour {
    std::string_view typeName() const override { return "Points"; }
    size_t last = 0;
    int stays = 0;
    void OnCollisionStay(const Collision& c) override {
      last = c.contacts.size();
      stays++;
    }
  };
  Start([&](Scene& s) {
    Ground(s);
    Box(s, "Crate", {0, 0.5f, 0}, {1, 1, 1}, 10);
  });
  Seconds(3);  // asleep: Bullet leaves the manifold alone
  GameObject& crate = *fx.engine.FindPath("Crate");
  ASSERT_TRUE(crate.GetComponent<Rigidbody>()->IsSleeping());
  Points& p = crate.AddComponent<Points>();
  Frames(6);
  EXPECT_GT(p.stays, 3);
  EXPECT_GT(p.last, 0u) << "the points are read again from the untouched manifold";
}

// Poses are read again only when something on the way to the root moved:
// two static colliders on one object, and a sleeping body whose parent moves.
TEST_F(PhysicsTest, MovedParentsMoveEveryStaticColliderAndSleepingBodyBelow) {
  Start([&](Scene& s) {
    Ground(s);
    GameObject& wall = s.CreateObject("Wall");
    wall.AddComponent<BoxCollider>(Vec3{1, 1, 1}).setCenter({-2, 5, 0});
    wall.AddComponent<BoxCollider>(Vec3{1, 1, 1}).setCenter({2, 5, 0});
    GameObject& holder = s.CreateObject("Holder");
    GameObject& crate = holder.CreateChild("Crate");
    crate.transform().SetPosition({0, 0.5f, 10});
    crate.AddComponent<BoxCollider>(Vec3{1, 1, 1});
    crate.AddComponent<Rigidbody>(10.f);
  });
  Seconds(3);
  ASSERT_TRUE(fx.engine.FindPath("Holder/Crate")->GetComponent<Rigidbody>()->IsSleeping());
  auto hitZ = [&](Vec3 from) {
    RaycastHit hit;
    return world().Raycast(from, {0, 0, 1}, 30, hit) ? hit.point.z : 99.f;
  };
  fx.engine.FindPath("Wall")->transform().SetPosition({0, 0, -5});
  fx.engine.FindPath("Holder")->transform().SetPosition({3, 0, 0});
  Step();
  EXPECT_NEAR(hitZ({-2, 5, -20}), -5.5f, 1e-3f);
  EXPECT_NEAR(hitZ({2, 5, -20}), -5.5f, 1e-3f);
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({3, 0.5f, 0}, {0, 0, 1}, 30, hit)) << "the crate went with its holder";
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-2f);
  EXPECT_FALSE(world().Raycast({0, 0.5f, 0}, {0, 0, 1}, 30, hit)) << "and is not left behind";
}

// Resting contacts are not looked at again while both sides sleep; a shelf
// that game code moves away from under sleeping crates must still end each
// crate's contact with it, and the new contacts that take over the old
// ones' storage must be heard as new.
TEST_F(PhysicsTest, CratesSleepingOnAShelfMovedAwayLeaveItAndLandAfresh) {
  std::vector<Recorder*> crates;
  Start([&](Scene& s) {
    Ground(s);
    GameObject& shelf = s.CreateObject("Shelf");
    shelf.transform().SetPosition({0, 2, 0});  // top at y = 2.5
    shelf.AddComponent<BoxCollider>(Vec3{12, 1, 2});
    for (int i = 0; i < 5; ++i)
      crates.push_back(&Box(s, "Crate" + std::to_string(i), {-4.f + 2.f * static_cast<float>(i), 3.01f, 0},
                            {1, 1, 1}, 10)
                            .AddComponent<Recorder>());
    // Three more that nobody hears: their pairs must come and go all the same.
    for (int i = 0; i < 3; ++i)
      Box(s, "Quiet" + std::to_string(i), {-3.f + 2.f * static_cast<float>(i), 3.01f, 0.6f}, {0.5f, 0.5f, 0.5f}, 5);
  });
  Seconds(3);
  for (Recorder* r : crates) {
    ASSERT_TRUE(r->gameObject().GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(r->Sequence(), "CollisionEnter(Shelf)");
  }
  EXPECT_EQ(world().contactPairCount(), 8u);
  // Lowered by 0.3 m: the crates drop onto it again, their old contacts
  // still on file with Bullet while they fall.
  fx.engine.FindPath("Shelf")->transform().SetPosition({0, 1.7f, 0});
  Seconds(3);
  for (Recorder* r : crates) {
    SCOPED_TRACE(r->gameObject().name());
    EXPECT_EQ(r->Sequence(), "CollisionEnter(Shelf) CollisionExit(Shelf) CollisionEnter(Shelf)");
    ASSERT_TRUE(r->gameObject().GetComponent<Rigidbody>()->IsSleeping());
    r->Clear();
  }
  fx.engine.FindPath("Shelf")->transform().SetPosition({30, 2, 0});
  Seconds(4);  // fallen 1.7 m, and asleep again on the ground
  for (Recorder* r : crates) {
    SCOPED_TRACE(r->gameObject().name());
    EXPECT_EQ(r->Sequence(), "CollisionExit(Shelf) CollisionEnter(Ground)");
    EXPECT_NEAR(r->gameObject().transform().position().y, 0.5f, 0.05f);
  }
  EXPECT_EQ(world().contactPairCount(), 8u) << "each crate on the ground, none left on the shelf";
}

// A behaviour that takes only enters still gets every enter, with its points
// and impact speed, once the stays it ignores are no longer made for it; a
// behaviour on the other side that takes stays still gets one every step.
TEST_F(PhysicsTest, ABehaviourTakingOnlyEntersHearsEachLanding) {
  struct Landings : Behaviour {
    std::string_view typeName() const override { return "Landings"; }
    int count = 0;
    size_t points = 0;
    float speed = 0;  // m/s
    void OnCollisionEnter(const Collision& c) override {
      ++count;
      points = c.contacts.size();
      speed = c.relativeVelocity.Length();
    }
  };
  struct Stays : Behaviour {
    std::string_view typeName() const override { return "Stays"; }
    int count = 0;
    void OnCollisionStay(const Collision&) override { ++count; }
  };
  Landings* landings = nullptr;
  Stays* stays = nullptr;
  Start([&](Scene& s) {
    Ground(s);
    landings = &Ball(s, "Ball", {0, 1.f, 0}, 0.5f).AddComponent<Landings>();
  });
  Seconds(1.5);  // landed, then resting with stays every step
  EXPECT_EQ(landings->count, 1);
  EXPECT_FALSE(landings->TakesContact(Behaviour::CollisionStay));
  EXPECT_TRUE(landings->TakesContact(Behaviour::CollisionEnter));
  landings->gameObject().GetComponent<Rigidbody>()->Teleport({0, 2.f, 0}, Quat::Identity());
  Seconds(1.5);
  EXPECT_EQ(landings->count, 2);
  EXPECT_GE(landings->points, 1u);
  EXPECT_GT(landings->speed, 4.f);  // a 1.5 m fall: about 5.4 m/s

  stays = &fx.engine.FindPath("Ground")->AddComponent<Stays>();
  Seconds(0.2);  // ten steps of 0.02 s, the ball resting on the ground
  EXPECT_GE(stays->count, 9);
}

}  // namespace
}  // namespace physics_test
