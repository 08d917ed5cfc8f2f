// Trigger and collision callbacks: exact contact, enter/stay/exit, run-time
// switches, sensors on bodies, destruction mid-contact.

#include "platform/core/Engine.h"
#include "BulletBridge.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

struct PassCase {
  const char* name;
  Vec3 path;  // the ball's y and z as it crosses x = -5 .. 5
  int enters;
};

// A ball of radius 0.5 flies along x past a 2 m trigger cube at the origin.
TEST_F(PhysicsTest, TriggerEnterAndExitAreExact) {
  const PassCase cases[] = {
      {"through the middle", {0, 0, 0}, 1},
      {"clipping an edge", {0, 1.3f, 1.3f}, 1},  // 0.42 m from the edge: touches
      {"past an edge", {0, 1.4f, 1.4f}, 0},      // 0.57 m from it: misses
      {"past a face", {0, 0, 1.55f}, 0},         // 5 cm off the face
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::SceneFixture f;
    Physics p;
    p.Install(f.engine);
    Recorder* zone = nullptr;
    Recorder* ball = nullptr;
    f.StartScene([&](Scene& s) {
      zone = &TriggerBox(s, "Zone", {}, {2, 2, 2}).AddComponent<Recorder>();
      GameObject& b = Ball(s, "Ball", {-5, c.path.y, c.path.z}, 0.5f, false);
      ball = &b.AddComponent<Recorder>();
    });
    f.engine.Tick(0.02f);
    f.engine.FindPath("Ball")->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    bool overlapped = false;
    for (int i = 0; i < 100; ++i) {
      f.engine.Tick(0.02f);
      overlapped |= BulletWorldOf(*p.activeWorld())->getPairCache()->getNumOverlappingPairs() > 0;
    }
    EXPECT_GT(f.engine.FindPath("Ball")->transform().position().x, 4.f);
    EXPECT_TRUE(overlapped) << "in every case the bounding boxes overlap on the way";
    if (c.enters) {
      EXPECT_EQ(zone->Sequence(), "TriggerEnter(Ball) TriggerExit(Ball)");
      EXPECT_EQ(ball->Sequence(), "TriggerEnter(Zone) TriggerExit(Zone)");
      EXPECT_GT(zone->stays, 0);
    } else {
      EXPECT_EQ(zone->Sequence(), "");
      EXPECT_EQ(ball->Sequence(), "");
    }
  }
}

TEST_F(PhysicsTest, DisablingATriggerColliderMidContactReportsExit) {
  Recorder* zone = nullptr;
  Recorder* ball = nullptr;
  Collider* zoneCollider = nullptr;
  Start([&](Scene& s) {
    GameObject& z = TriggerBox(s, "Zone", {}, {2, 2, 2});
    zoneCollider = z.GetComponent<Collider>();
    zone = &z.AddComponent<Recorder>();
    ball = &Ball(s, "Ball", {0, 0, 0}, 0.5f, false).AddComponent<Recorder>();
  });
  Frames(5);
  EXPECT_EQ(zone->Sequence(), "TriggerEnter(Ball)");
  zoneCollider->setEnabled(false);
  Frames(5);
  EXPECT_EQ(zone->Sequence(), "TriggerEnter(Ball) TriggerExit(Ball)");
  EXPECT_EQ(ball->Sequence(), "TriggerEnter(Zone) TriggerExit(Zone)");
  EXPECT_EQ(world().contactPairCount(), 0u);
  zoneCollider->setEnabled(true);
  Frames(5);
  EXPECT_EQ(zone->Sequence(), "TriggerEnter(Ball) TriggerExit(Ball) TriggerEnter(Ball)");
  // Deactivating the ball's object: an exit, with the ball still named.
  zone->Clear();
  ball->gameObject().SetActive(false);
  Frames(2);
  EXPECT_EQ(zone->Sequence(), "TriggerExit(Ball)");
}

TEST_F(PhysicsTest, SwitchingIsTriggerSwitchesCallbacks) {
  Recorder* ground = nullptr;
  GameObject* box = nullptr;
  Start([&](Scene& s) {
    ground = &Ground(s).AddComponent<Recorder>();
    box = &Box(s, "Box", {0, 0.5f, 0}, {1, 1, 1}, 1);
  });
  Seconds(0.5);
  EXPECT_EQ(ground->Sequence(), "CollisionEnter(Box)");
  ground->gameObject().GetComponent<Collider>()->setTrigger(true);
  Seconds(0.2);
  EXPECT_EQ(ground->Sequence(), "CollisionEnter(Box) CollisionExit(Box) TriggerEnter(Box)");
  EXPECT_LT(box->transform().position().y, 0.4f) << "a trigger holds nothing up";
  box->GetComponent<Rigidbody>()->Teleport({0, 0.5f, 0}, Quat::Identity());
  ground->gameObject().GetComponent<Collider>()->setTrigger(false);
  Seconds(0.5);
  EXPECT_EQ(ground->Sequence(),
            "CollisionEnter(Box) CollisionExit(Box) TriggerEnter(Box) TriggerExit(Box) CollisionEnter(Box)");
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, CollisionReportsContactPointsAndImpactSpeed) {
  Recorder* ground = nullptr;
  Recorder* box = nullptr;
  Start([&](Scene& s) {
    ground = &Ground(s).AddComponent<Recorder>();
    box = &Box(s, "Box", {0, 2.5f, 0}, {1, 1, 1}, 1).AddComponent<Recorder>();  // bottom 2 m up
  });
  Seconds(1.5);
  ASSERT_EQ(box->collisionEnters.size(), 1u);
  ASSERT_EQ(ground->collisionEnters.size(), 1u);
  const float v = std::sqrt(2 * 9.81f * 2);  // 6.26 m/s
  const Collision& onBox = box->collisionEnters[0];
  EXPECT_EQ(onBox.gameObject.get(), &ground->gameObject());
  EXPECT_EQ(onBox.rigidbody, nullptr);
  // The ground relative to the falling box moves up at the impact speed.
  EXPECT_NEAR(onBox.relativeVelocity.y, v, 0.25f);
  EXPECT_NEAR(onBox.relativeVelocity.x, 0, 0.01f);
  ASSERT_GE(onBox.contacts.size(), 3u);
  for (const ContactPoint& p : onBox.contacts) {
    ExpectNear(p.normal, {0, 1, 0}, 1e-3f);  // toward the box
    EXPECT_NEAR(p.point.y, 0, 0.05f);         // midway between the surfaces, penetrating at impact
    EXPECT_LE(std::fabs(p.point.x), 0.51f);
    EXPECT_EQ(p.otherCollider.get(), ground->gameObject().GetComponent<Collider>());
  }
  const Collision& onGround = ground->collisionEnters[0];
  EXPECT_EQ(onGround.rigidbody.get(), box->gameObject().GetComponent<Rigidbody>());
  EXPECT_NEAR(onGround.relativeVelocity.y, -v, 0.25f);
  ExpectNear(onGround.contacts[0].normal, {0, -1, 0}, 1e-3f);
  // Resting: stays every step, no new enters or exits.
  int stays = box->stays;
  Seconds(1);
  EXPECT_EQ(box->Sequence(), "CollisionEnter(Ground)");
  EXPECT_EQ(box->stays - stays, 50);
}

// Whether Bullet meets the ground first with a contact still a little apart
// (then resolves it in that step) or already overlapping, the enter reports
// the speed before the impact was resolved.
TEST_F(PhysicsTest, ImpactSpeedFromAnyHeight) {
  for (float h : {0.02f, 0.05f, 0.3f, 1.f, 5.f}) {
    SCOPED_TRACE(h);
    testing_support::SceneFixture f;
    Physics p;
    p.Install(f.engine);
    Recorder* box = nullptr;
    f.StartScene([&](Scene& s) {
      Ground(s);
      box = &Ball(s, "Ball", {0, h + 0.5f, 0}, 0.5f).AddComponent<Recorder>();
    });
    f.Seconds(1.5);
    ASSERT_EQ(box->collisionEnters.size(), 1u);
    float v = std::sqrt(2 * 9.81f * h);
    EXPECT_NEAR(box->collisionEnters[0].relativeVelocity.y, v, 0.15f + 0.02f * v);
  }
}

TEST_F(PhysicsTest, CompoundChildrenReportAsThemselvesToTheirBody) {
  Recorder* ground = nullptr;
  Recorder* table = nullptr;
  Recorder* leftLeg = nullptr;
  Start([&](Scene& s) {
    ground = &Ground(s).AddComponent<Recorder>();
    GameObject& t = s.CreateObject("Table");
    t.transform().SetPosition({0, 1.5f, 0});
    t.AddComponent<Rigidbody>(2.f);
    table = &t.AddComponent<Recorder>();
    GameObject& l = t.CreateChild("Left");
    l.transform().SetLocalPosition({-1, -0.5f, 0});
    l.AddComponent<BoxCollider>(Vec3{0.2f, 1, 1});
    leftLeg = &l.AddComponent<Recorder>();
    GameObject& r = t.CreateChild("Right");
    r.transform().SetLocalPosition({1, -0.5f, 0});
    r.AddComponent<BoxCollider>(Vec3{0.2f, 1, 1});
  });
  Seconds(1.5);
  EXPECT_EQ(ground->Sequence(), "CollisionEnter(Left) CollisionEnter(Right)");
  EXPECT_EQ(table->Sequence(), "CollisionEnter(Ground) CollisionEnter(Ground)");
  EXPECT_EQ(leftLeg->Sequence(), "CollisionEnter(Ground)");
  for (const Collision& c : ground->collisionEnters) {
    EXPECT_EQ(c.rigidbody.get(), table->gameObject().GetComponent<Rigidbody>());
    EXPECT_EQ(c.root.get(), &table->gameObject());
    for (const ContactPoint& p : c.contacts) EXPECT_EQ(p.otherCollider, c.collider);
    float side = c.collider->gameObject().name() == "Left" ? -1.f : 1.f;
    for (const ContactPoint& p : c.contacts) EXPECT_NEAR(p.point.x, side, 0.11f);
  }
}

TEST_F(PhysicsTest, SensorTriggerOnABodyEntersAStaticTrigger) {
  // A car body with a small trigger sensor on a child at its front drives into
  // a trigger zone on a static object.
  Recorder* zone = nullptr;
  Recorder* car = nullptr;
  Recorder* sensor = nullptr;
  Collider* sensorCollider = nullptr;
  Collider* bodyCollider = nullptr;
  Start([&](Scene& s) {
    Ground(s);
    zone = &TriggerBox(s, "Zone", {0, 0.5f, 6}, {4, 1, 1}).AddComponent<Recorder>();
    GameObject& c = s.CreateObject("Car");
    c.transform().SetPosition({0, 0.5f, 0});
    c.AddComponent<Rigidbody>(100.f);
    bodyCollider = &c.AddComponent<BoxCollider>(Vec3{1, 0.8f, 2});  // front at z = 1
    car = &c.AddComponent<Recorder>();
    GameObject& f = c.CreateChild("FrontSensor");
    f.transform().SetLocalPosition({0, 0, 1.5f});
    sensorCollider = &f.AddComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    sensorCollider->setTrigger(true);
    sensor = &f.AddComponent<Recorder>();
  });
  Seconds(0.3);
  EXPECT_EQ(car->Sequence(), "CollisionEnter(Ground)") << "the sensor does not see its own body";
  car->Clear();
  Rigidbody& rb = *car->gameObject().GetComponent<Rigidbody>();
  rb.setConstraints(RigidbodyConstraints::FreezeRotation);
  // Sensor front at z = 1.75, zone's near face at 5.5: the sensor gets there first.
  for (int i = 0; i < 150 && zone->entries.empty(); ++i) {
    rb.SetVelocity({0, rb.velocity().y, 4});
    Step();
  }
  ASSERT_EQ(zone->entries.size(), 1u);
  EXPECT_EQ(zone->entries[0].collider, sensorCollider);
  EXPECT_EQ(zone->Sequence(), "TriggerEnter(FrontSensor)");
  EXPECT_EQ(sensor->Sequence(), "TriggerEnter(Zone)");
  EXPECT_EQ(car->Sequence(), "TriggerEnter(Zone)") << "the body's object hears its sensor";
  EXPECT_LT(car->gameObject().transform().position().z, 4.5f);  // the body itself not there yet
  for (int i = 0; i < 50; ++i) {
    rb.SetVelocity({0, rb.velocity().y, 4});
    Step();
  }
  // Then the body's own collider enters too, and both leave again.
  EXPECT_EQ(zone->Count("TriggerEnter"), 2);
  EXPECT_EQ(zone->Count("TriggerExit"), 2);
  EXPECT_EQ(zone->entries[1].collider, bodyCollider);
}

// A sensor on a body is filed in the broadphase with room around it, so its
// box there overlaps a wall before the sensor does: the enter must still come
// at the step the faces meet and the exit at the step they part. A floating
// body drifts at 1 m/s (2 cm a step) toward a wall 0.5 m ahead, then back.
TEST_F(PhysicsTest, ASensorRidingABodyTouchesExactlyWhileItsFiledBoundsLead) {
  Recorder* sensor = nullptr;
  Rigidbody* rb = nullptr;
  Start([&](Scene& s) {
    Box(s, "Wall", {0, 0, 3}, {2, 2, 2}, 0);  // near face at z = 2
    GameObject& c = s.CreateObject("Car");
    rb = &c.AddComponent<Rigidbody>(100.f);
    rb->setUseGravity(false);
    rb->setConstraints(RigidbodyConstraints::FreezeRotation);
    GameObject& f = c.CreateChild("FrontSensor");
    f.transform().SetLocalPosition({0, 0, 1.25f});  // front face at z = 1.5
    f.AddComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f}).setTrigger(true);
    sensor = &f.AddComponent<Recorder>();
  });
  auto face = [&] { return rb->gameObject().transform().position().z + 1.5f; };
  auto drift = [&](float v, const char* until) {
    for (int i = 0; i < 60 && sensor->Count(until) == 0; ++i) {
      rb->SetVelocity({0, 0, v});
      Step();
    }
    return face();
  };
  bool leading = false;  // the broadphase pairs them before they touch
  while (face() < 1.9f) {
    rb->SetVelocity({0, 0, 1});
    Step();
    leading |= BulletWorldOf(world())->getPairCache()->getNumOverlappingPairs() > 0;
  }
  EXPECT_EQ(sensor->Sequence(), "") << "0.1 m short of the wall";
  EXPECT_TRUE(leading);
  // Contacts are found on the poses a step starts from: each is heard within
  // two steps (4 cm) of the faces meeting or parting, as with exact bounds.
  EXPECT_NEAR(drift(1, "TriggerEnter"), 2.f, 0.041f);
  EXPECT_EQ(sensor->Sequence(), "TriggerEnter(Wall)");
  EXPECT_NEAR(drift(-1, "TriggerExit"), 2.f, 0.041f);
  EXPECT_EQ(sensor->Sequence(), "TriggerEnter(Wall) TriggerExit(Wall)");
}

TEST_F(PhysicsTest, DestroyingAnObjectMidContactReportsExit) {
  Recorder* zone = nullptr;
  Start([&](Scene& s) {
    zone = &TriggerBox(s, "Zone", {}, {4, 4, 4}).AddComponent<Recorder>();
    Ball(s, "A", {-1, 0, 0}, 0.5f, false);
    Ball(s, "B", {1, 0, 0}, 0.5f, false);
    Ball(s, "C", {0, 1, 0}, 0.5f, false);
  });
  // The zone destroys every ball named B the moment it is reported: its own
  // side of the same enter, and later events, must not dangle.
  zone->onTriggerEnter = [&](const Contact& c) {
    if (c.gameObject && c.gameObject->name() == "B") fx.engine.DestroyImmediate(c.gameObject.get());
  };
  Frames(3);
  EXPECT_EQ(zone->Count("TriggerEnter"), 3);
  EXPECT_EQ(fx.engine.FindPath("B"), nullptr);
  Frames(3);
  EXPECT_EQ(zone->Count("TriggerExit"), 1) << "B's exit, its refs reading null";
  EXPECT_EQ(zone->entries.back().collider, nullptr);
  // Deferred destruction at the end of a frame: exit at the next step.
  fx.engine.Destroy(fx.engine.FindPath("A"));
  Frames(3);
  EXPECT_EQ(zone->Count("TriggerExit"), 2);
  // Destroying the zone itself while touching: C hears the exit, nothing dangles.
  Recorder& c = fx.engine.FindPath("C")->AddComponent<Recorder>();
  fx.engine.DestroyImmediate(&zone->gameObject());
  Frames(3);
  EXPECT_EQ(c.Sequence(), "TriggerExit(gone)");
  EXPECT_EQ(world().contactPairCount(), 0u);
}

TEST_F(PhysicsTest, TriggersSeeOtherTriggersOnlyWhenOneRidesABody) {
  Recorder* still = nullptr;
  Recorder* riding = nullptr;
  Start([&](Scene& s) {
    still = &TriggerBox(s, "StillA", {}, {2, 2, 2}).AddComponent<Recorder>();
    TriggerBox(s, "StillB", {0.5f, 0, 0}, {2, 2, 2});
    GameObject& b = s.CreateObject("Rider");
    b.transform().SetPosition({0, 0.5f, 0});
    b.AddComponent<Rigidbody>().setUseGravity(false);
    b.AddComponent<SphereCollider>(0.3f).setTrigger(true);
    riding = &b.AddComponent<Recorder>();
  });
  Frames(3);
  EXPECT_EQ(still->Sequence(), "TriggerEnter(Rider)");
  EXPECT_EQ(riding->Sequence(), "TriggerEnter(StillA) TriggerEnter(StillB)");
}

// Pairs nobody hears are still tracked (without their points), so a listener
// that arrives mid-contact hears a stay, never a fresh enter, and the exit later.
TEST_F(PhysicsTest, AListenerAddedMidContactHearsStaysAndTheExitButNoEnter) {
  Start([&](Scene& s) {
    Ground(s);
    Box(s, "Crate", {0, 0.5f, 0}, {1, 1, 1}, 10);
  });
  Seconds(1.5);  // settled; the crate sleeps on the ground
  ASSERT_EQ(world().contactPairCount(), 1u);
  GameObject& crate = *fx.engine.FindPath("Crate");
  Recorder& rec = crate.AddComponent<Recorder>();
  Frames(5);
  EXPECT_EQ(rec.Sequence(), "");
  EXPECT_GT(rec.stays, 0);
  // Disabled, it hears nothing; enabled again, it hears stays at once.
  rec.setEnabled(false);
  rec.Clear();
  Frames(3);
  EXPECT_EQ(rec.stays, 0);
  rec.setEnabled(true);
  Frames(3);
  EXPECT_GT(rec.stays, 0);
  EXPECT_EQ(rec.Sequence(), "");
  // Lifted clear: one exit.
  crate.transform().SetPosition({0, 3, 0});
  Step();
  EXPECT_EQ(rec.Sequence(), "CollisionExit(Ground)");
}

// A collider that leaves while touching several others reports the exits in
// the order the other colliders were created, whatever order the contacts began.
TEST_F(PhysicsTest, DisablingAColliderTouchingSeveralReportsExitsInCreationOrder) {
  Recorder* rec = nullptr;
  Start([&](Scene& s) {
    TriggerBox(s, "Zone", {}, {6, 2, 2});
    Ball(s, "Late", {-5, 0, 0}, 0.5f, false);
    Ball(s, "Early", {2, 0, 0}, 0.5f, false);
    Ball(s, "Middle", {0, 0, 0}, 0.5f, false);
  });
  for (const char* name : {"Late", "Early", "Middle"})
    fx.engine.FindPath(name)->AddComponent<Recorder>();
  Frames(2);
  // Late rolls in last.
  fx.engine.FindPath("Late")->transform().SetPosition({-2, 0, 0});
  Frames(2);
  rec = &fx.engine.FindPath("Zone")->AddComponent<Recorder>();
  fx.engine.FindPath("Zone")->GetComponent<Collider>()->setEnabled(false);
  Frames(1);
  EXPECT_EQ(rec->Sequence(), "TriggerExit(Late) TriggerExit(Early) TriggerExit(Middle)");
  EXPECT_EQ(fx.engine.FindPath("Late")->GetComponent<Recorder>()->Sequence(), "TriggerEnter(Zone) TriggerExit(Zone)");
  EXPECT_EQ(world().contactPairCount(), 0u);
}

// Static colliders are followed when any transform above them moves, and
// only then pushed again (an unmoved hierarchy is not re-read).
TEST_F(PhysicsTest, AStaticColliderFollowsItsMovedParent) {
  Start([&](Scene& s) {
    GameObject& root = s.CreateObject("Root");
    GameObject& mid = root.CreateChild("Mid");
    GameObject& wall = mid.CreateChild("Wall");
    wall.transform().SetLocalPosition({0, 0, 5});
    wall.AddComponent<BoxCollider>(Vec3{2, 2, 0.2f});
  });
  Step();
  RaycastHit hit;
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
  // Move the grandparent: the wall's own local pose is unchanged.
  fx.engine.FindPath("Root")->transform().SetPosition({0, 0, 3});
  Step();
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
  EXPECT_NEAR(hit.distance, 7.9f, 1e-3f);
  // Scale the middle one: the wall's distance from it doubles.
  fx.engine.FindPath("Root/Mid")->transform().SetLocalScale({1, 1, 2});
  Step();
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
  EXPECT_NEAR(hit.distance, 12.9f, 1e-3f) << "the centre moves with the scale; the box keeps the size it was built at";
  // Turn the root half round: the wall is now behind the origin.
  fx.engine.FindPath("Root")->transform().SetPosition({});
  fx.engine.FindPath("Root")->transform().SetRotation(Quat::Euler({0, 180, 0}));
  Step();
  EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, 20, hit));
  ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, -1}, 20, hit));
  EXPECT_NEAR(hit.distance, 9.9f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
