// Bodies, forces, constraints, raycasts, worlds per scene, and the Bullet bridge.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/core/Engine.h"
#include "BulletBridge.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

// The box is 1 m tall, so a centre at y = 0.5 means its bottom face is on ground level. The fall
// of 2.5 m takes about 0.71 s, which leaves over 2 s of the 3 s run for bounce and spin to die out
// before the rest checks.
TEST_F(PhysicsTest, BoxFallsUnderGravityAndRestsOnGround) {
  GameObject* box = nullptr;
  Start([&](Scene& s) {
    Ground(s);
    box = &Box(s, "Box", {0, 3, 0}, {1, 1, 1}, 1);
  });
  Seconds(0.5);  // 25 steps of free fall: 3 - g t^2 / 2, give or take the integrator
  // Stepping velocity before position drops 9.81 * 0.0004 * (1 + ... + 25) = 1.275 m, against
  // 1.226 m from the formula. The 0.08 tolerance covers that 0.049 m gap.
  EXPECT_NEAR(box->transform().position().y, 3 - 0.5f * 9.81f * 0.25f, 0.08f);
  Seconds(2.5);
  Rigidbody& rb = *box->GetComponent<Rigidbody>();
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box->transform().position().x, 0, 1e-3f);
  EXPECT_LT(rb.velocity().Length(), 0.05f);
  EXPECT_LT(Angle(box->transform().rotation(), Quat::Identity()), 0.5f);
}

TEST_F(PhysicsTest, CompoundChildCollidersFormOneBody) {
  // A "table": body on the root, two legs on children, one of them on a
  // scaled child. The root rests where the legs' bottoms touch the ground.
  GameObject* table = nullptr;
  Collider* leftLeg = nullptr;
  Start([&](Scene& s) {
    Ground(s);
    table = &s.CreateObject("Table");
    table->transform().SetPosition({0, 2, 0});
    table->AddComponent<Rigidbody>(4.f);
    GameObject& l = table->CreateChild("Left");
    l.transform().SetLocalPosition({-1, -0.5f, 0});
    leftLeg = &l.AddComponent<BoxCollider>(Vec3{0.2f, 1, 1});
    GameObject& r = table->CreateChild("Right");
    r.transform().SetLocalPosition({1, -0.5f, 0});
    r.transform().SetLocalScale({1, 2, 1});
    // The collider must take its object's scale: 0.5 * 2 = 1 m, the same as the left leg. Without
    // it this leg would end 0.25 m higher and the table would tip, failing the angle check.
    r.AddComponent<BoxCollider>(Vec3{0.2f, 0.5f, 1});  // 1 m tall after scaling
  });
  Seconds(3);
  Rigidbody& rb = *table->GetComponent<Rigidbody>();
  EXPECT_EQ(leftLeg->attachedRigidbody(), &rb);
  // The two legs add no bodies of their own, and the ground, which has no Rigidbody, is not
  // counted.
  EXPECT_EQ(world().bodyCount(), 1u);
  // Each leg is centred 0.5 m below the root and reaches another 0.5 m down, so the root rests at
  // y = 1.
  EXPECT_NEAR(table->transform().position().y, 1.0f, 0.03f);
  EXPECT_LT(Angle(table->transform().rotation(), Quat::Identity()), 1.f);
  // Both legs have the same scaled volume, 0.2 * 1 * 1, and sit at x = -1 and x = 1. Their common
  // centre is therefore midway, at leg height, in the root's local space.
  ExpectNear(rb.centerOfMass(), {0, -0.5f, 0}, 1e-4f);
  // The legs' objects followed their body.
  EXPECT_NEAR(leftLeg->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, SetVelocityZeroStopsASlidingBody) {
  GameObject* box = nullptr;
  Start([&](Scene& s) {
    Ground(s);
    box = &Box(s, "Box", {0, 0.5f, 0}, {1, 1, 1}, 1);
  });
  Seconds(0.5);
  Rigidbody& rb = *box->GetComponent<Rigidbody>();
  rb.SetVelocity({8, 0, 0});
  Seconds(0.2);
  // An ASSERT, because if friction had already stopped the box, the checks below would pass
  // without SetVelocity doing anything.
  ASSERT_GT(rb.velocity().x, 2.f);  // sliding, friction braking it
  rb.SetVelocity({});
  rb.SetAngularVelocity({});
  // Taken before the next step, so the final distance check counts all creep after the stop,
  // including that of the first step.
  Vec3 at = box->transform().position();
  Step();
  EXPECT_LT(std::fabs(rb.velocity().x), 0.005f);  // no slide left (vertical: settling on the ground)
  Seconds(1);
  EXPECT_LT(rb.velocity().Length(), 0.01f);
  EXPECT_LT(Distance(box->transform().position(), at), 0.005f);
}

// Shared by the linear and the torque table. In the torque rows input is a torque, or its
// counterpart for the mode, and dv is the change in angular velocity in rad/s.
struct ForceCase {
  const char* name;
  ForceMode mode;
  Vec3 input;
  Vec3 dv;  // expected velocity change after one 0.02 s step, mass 2
};

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumentedInOneStep) {
  const ForceCase cases[] = {
      {"Force", ForceMode::Force, {10, 0, 0}, {0.1f, 0, 0}},            // F/m dt
      {"Acceleration", ForceMode::Acceleration, {0, 10, 0}, {0, 0.2f, 0}},  // a dt
      {"Impulse", ForceMode::Impulse, {0, 0, 10}, {0, 0, 5}},           // J/m
      {"VelocityChange", ForceMode::VelocityChange, {3, 0, 0}, {3, 0, 0}},
  };
  Rigidbody* rb = nullptr;
  Start([&](Scene& s) {
    // Gravity has to be off here: it would add 9.81 * 0.02 = 0.196 m/s downwards per step and
    // swamp the expected changes.
    GameObject& o = Ball(s, "Ball", {0, 10, 0}, 0.5f, false);
    rb = o.GetComponent<Rigidbody>();
    // Inertia has to follow the new mass. If it stayed at the value for 1 kg, 0.1, the torque
    // impulse of 0.1 would give 1 rad/s instead of the expected 0.5.
    rb->setMass(2);
  });
  Step();
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Velocity is not reset between cases, so each one is judged by its difference from this
    // value. That also shows that a force acts for one step only: a leftover would spoil the next
    // case.
    Vec3 before = rb->velocity();
    rb->AddForce(c.input, c.mode);
    ExpectNear(rb->velocity(), before, 1e-6f);  // applied at the step
    Step();
    ExpectNear(rb->velocity() - before, c.dv, 1e-4f);
  }
  // Torque: a solid ball of mass 2 and radius 0.5 has I = 2/5 m r^2 = 0.2.
  const ForceCase torques[] = {
      {"TorqueImpulse", ForceMode::Impulse, {0, 0.1f, 0}, {0, 0.5f, 0}},
      {"TorqueVelocityChange", ForceMode::VelocityChange, {1, 0, 0}, {1, 0, 0}},
      {"TorqueAcceleration", ForceMode::Acceleration, {0, 0, 10}, {0, 0, 0.2f}},
  };
  // Drag takes a share of the spin already built up. A drag of 0.05, for example, would remove
  // about 0.05 * 0.02 * 0.5 = 0.0005 rad/s per step after the first case, more than the tolerance.
  rb->setAngularDrag(0);
  for (const ForceCase& c : torques) {
    SCOPED_TRACE(c.name);
    Vec3 before = rb->angularVelocity();
    rb->AddTorque(c.input, c.mode);
    Step();
    ExpectNear(rb->angularVelocity() - before, c.dv, 1e-4f);
  }
}

TEST_F(PhysicsTest, ForceAtPositionAddsTorque) {
  Rigidbody* rb = nullptr;
  Start([&](Scene& s) { rb = Ball(s, "Ball", {0, 10, 0}, 0.5f, false).GetComponent<Rigidbody>(); });
  Step();
  rb->setAngularDrag(0);
  // Unit mass, I = 0.1: an impulse of 1 along x at 0.5 m up spins it about -z.
  rb->AddForceAtPosition({1, 0, 0}, rb->worldCenterOfMass() + Vec3{0, 0.5f, 0}, ForceMode::Impulse);
  Step();
  ExpectNear(rb->velocity(), {1, 0, 0}, 1e-4f);
  // Torque impulse is arm cross impulse: (0, 0.5, 0) x (1, 0, 0) = (0, 0, -0.5). Divided by I =
  // 0.1 that gives -5 rad/s about z.
  ExpectNear(rb->angularVelocity(), {0, 0, -5}, 1e-3f);
}

TEST_F(PhysicsTest, ConstraintsFreezeAxes) {
  Rigidbody* rb = nullptr;
  Start([&](Scene& s) {
    rb = Ball(s, "Ball", {0, 10, 0}, 0.5f).GetComponent<Rigidbody>();
    rb->setConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  });
  for (int i = 0; i < 10; ++i) {
    // Added again before each step, since a force lasts for one step. Unfrozen, the 50 N would
    // carry the ball 50 * 0.0004 * 55 = 1.1 m along x.
    rb->AddForce({50, 0, 20});
    rb->AddTorque({3, 3, 3}, ForceMode::Impulse);
    Step();
  }
  Vec3 p = rb->transform().position();
  // Compared exactly, as are spin and rotation below: a frozen axis must gather no motion at all,
  // not just a little.
  EXPECT_EQ(p.x, 0.f);
  // Speed grows by 20 * 0.02 = 0.4 m/s per step, so the steps cover 1, 2, ... 10 shares of 0.4 *
  // 0.02 m. The shares add up to 55, giving 0.44 m.
  EXPECT_NEAR(p.z, 20 * 0.02f * 0.02f * 55, 1e-3f);  // 20 N on 1 kg for 10 steps
  EXPECT_LT(p.y, 9.9f);  // still falls
  EXPECT_EQ(rb->angularVelocity(), Vec3{});
  EXPECT_EQ(rb->transform().rotation(), Quat::Identity());
}

TEST_F(PhysicsTest, GameCodeMovesAndTeleportsBodies) {
  GameObject* box = nullptr;
  Start([&](Scene& s) {
    Ground(s);
    box = &Box(s, "Box", {0, 0.5f, 0}, {1, 1, 1}, 1);
  });
  Seconds(0.5);
  // Moving the transform moves the body (and wakes it): it falls from there.
  box->transform().SetPosition({3, 4, 0});
  // Five steps of falling cover about 0.06 m, so y should be near 3.94. A body left asleep would
  // stay at exactly 4 and fail the upper bound.
  Seconds(0.1);
  EXPECT_NEAR(box->transform().position().x, 3, 1e-3f);
  EXPECT_LT(box->transform().position().y, 4.f);
  EXPECT_GT(box->transform().position().y, 3.5f);
  // Teleport: pose now, velocities zero.
  Rigidbody& rb = *box->GetComponent<Rigidbody>();
  // The box is falling at about 1 m/s by now, so the zero velocity checked below has to come from
  // Teleport. No step runs before those checks: transform and body must both show the new pose at
  // once.
  rb.Teleport({-2, 1, 0}, Quat::Euler(0, 90, 0));
  ExpectNear(box->transform().position(), {-2, 1, 0}, 1e-6f);
  ExpectNear(rb.position(), {-2, 1, 0}, 1e-5f);
  EXPECT_EQ(rb.velocity(), Vec3{});
  Seconds(2);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box->transform().position().x, -2, 1e-2f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsMovePositionAndPushes) {
  GameObject* pusher = nullptr;
  GameObject* box = nullptr;
  Start([&](Scene& s) {
    Ground(s);
    pusher = &Box(s, "Pusher", {-3, 0.5f, 0}, {1, 1, 1}, 1);
    pusher->GetComponent<Rigidbody>()->setKinematic(true);
    box = &Box(s, "Box", {0, 0.5f, 0}, {1, 1, 1}, 1);
  });
  Rigidbody& k = *pusher->GetComponent<Rigidbody>();
  for (int i = 0; i < 100; ++i) {  // 2 m/s for 2 s
    // The target builds on the position reached in the previous step, so each move needs its own
    // Step. 100 moves of 0.04 m take the pusher from x = -3 to 1.
    k.MovePosition(k.position() + Vec3{0.04f, 0, 0});
    Step();
  }
  EXPECT_NEAR(pusher->transform().position().x, 1, 1e-3f);
  // The tight tolerance shows that neither gravity nor contact with the box shifts a kinematic
  // body.
  EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-6f);
  // The pusher's front face ends at x = 1.5, so a box 1 m wide must have its centre near 2 or
  // beyond. The bound leaves 0.1 m for contact overlap.
  EXPECT_GT(box->transform().position().x, 1.9f);  // pushed ahead of it
}

TEST_F(PhysicsTest, RaycastHitsNearestColliderSkippingTriggersUnlessAsked) {
  Collider* wall = nullptr;
  Collider* zone = nullptr;
  Collider* leg = nullptr;
  Rigidbody* table = nullptr;
  Start([&](Scene& s) {
    zone = TriggerBox(s, "Zone", {0, 0, 2}, {1, 1, 1}).GetComponent<Collider>();  // face at z = 1.5
    wall = Box(s, "Wall", {0, 0, 5}, {4, 4, 1}, 0).GetComponent<Collider>();      // face at z = 4.5
    GameObject& t = s.CreateObject("Table");
    t.transform().SetPosition({10, 0, 0});
    table = &t.AddComponent<Rigidbody>(1.f);
    // Keeps the table at y = 0 through the step below. One step of gravity would lower it by about
    // 0.004 m, more than the distance tolerance of 0.001.
    table->setUseGravity(false);
    t.CreateChild("A").AddComponent<BoxCollider>(Vec3{1, 1, 1});
    GameObject& b = t.CreateChild("B");
    b.transform().SetLocalPosition({0, 0, 3});
    leg = &b.AddComponent<BoxCollider>(Vec3{1, 1, 1});
  });
  Step();
  RaycastHit hit;
  // The direction has length 2 on purpose: distance must still come back in metres, 4.5, and not
  // scaled by that length.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 2}, 100, hit));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ExpectNear(hit.point, {0, 0, 4.5f}, 1e-3f);
  ExpectNear(hit.normal, {0, 0, -1}, 1e-4f);

  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, true));
  EXPECT_EQ(hit.collider, zone);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);

  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 4, hit));  // short of the wall
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, -1}, 100, hit));

  auto all = physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, true);
  ASSERT_EQ(all.size(), 2u);
  // Hits must be sorted nearest first, whatever order the engine finds them in.
  EXPECT_EQ(all[0].collider, zone);
  EXPECT_EQ(all[1].collider, wall);
  EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100).size(), 1u);

  // A compound child is reported as itself, with its body.
  ASSERT_TRUE(physics.Raycast({10, 5, 3}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.collider, leg);
  EXPECT_EQ(hit.rigidbody, table);
  // The ray starts at y = 5 and the leg's top face is at 0.5. At z = 3 it is well clear of the
  // other child, which ends at z = 0.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ExpectNear(hit.normal, {0, 1, 0}, 1e-4f);
}

TEST_F(PhysicsTest, MeshColliderIsStaticGround) {
  GameObject* ball = nullptr;
  Start([&](Scene& s) {
    GameObject& g = s.CreateObject("Terrain");
    // Both triangles are wound so that (second - first) x (third - first) points to +y, the side
    // the ball lands on. They share the diagonal x = z.
    g.AddComponent<MeshCollider>(std::vector<Vec3>{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                 std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
    ball = &Ball(s, "Ball", {0, 2, 0}, 0.5f);
  });
  Seconds(2);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  RaycastHit hit;
  // The point (3, 3) lies on the diagonal shared by the two triangles, so this also checks that no
  // ray slips through the seam. The ball, at the origin with radius 0.5, is out of the way.
  ASSERT_TRUE(physics.Raycast({3, 5, 3}, {0, -1, 0}, 10, hit));
  EXPECT_NEAR(hit.distance, 5, 1e-3f);
}

TEST_F(PhysicsTest, SceneLoadReplacesTheWorldAndSurvivorsMoveToTheirs) {
  GameObject* keeper = nullptr;
  Start([&](Scene& s) {
    Ground(s);
    Box(s, "Box", {0, 0.5f, 0}, {1, 1, 1}, 1);
    keeper = &Ball(s, "Keeper", {5, 20, 0}, 0.5f);
  });
  int second = fx.engine.scenes().Add({"Second", {[](Scene& s) { Box(s, "Other", {0, 10, 0}, {1, 1, 1}, 1); }}});
  Frames(2);
  EXPECT_EQ(world().bodyCount(), 2u);
  EXPECT_EQ(world().colliderCount(), 3u);
  // Has to come before Load, or the keeper would go down with the first scene.
  fx.engine.DontDestroyOnLoad(*keeper);
  fx.engine.scenes().Load(second);
  Frames(1);
  ASSERT_EQ(scene().name(), "Second");
  // Only the new scene's box counts here; the keeper is counted in the persistent scene's world
  // below.
  EXPECT_EQ(world().bodyCount(), 1u);
  EXPECT_EQ(world().colliderCount(), 1u);
  RaycastHit hit;
  // The new box is at y = 10, above the ray's start, so it can't be mistaken for the old ground.
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 100, hit)) << "the old ground is gone";
  PhysicsWorld* kept = physics.FindWorld(fx.engine.scenes().persistent());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->bodyCount(), 1u);
  float y = keeper->transform().position().y;
  Seconds(0.5);
  EXPECT_LT(keeper->transform().position().y, y - 0.5f) << "the survivor keeps falling in its own world";
}

TEST(PhysicsLifetime, EngineOrPhysicsMayGoFirst) {
  auto build = [](Scene& s) {
    Ground(s);
    Box(s, "Box", {0, 2, 0}, {1, 1, 1}, 1);
  };
  {
    auto fx = std::make_unique<testing_support::SceneFixture>();
    auto physics = std::make_unique<Physics>();
    physics->Install(fx->engine);
    fx->StartScene(build);
    fx->Frames(10);
    // Frames must still run after this, so the engine may keep no callback into the destroyed
    // Physics.
    physics.reset();  // the engine lives on without it
    EXPECT_EQ(Physics::Of(fx->engine), nullptr);
    fx->Frames(2);
  }
  {
    auto physics = std::make_unique<Physics>();
    auto fx = std::make_unique<testing_support::SceneFixture>();
    physics->Install(fx->engine);
    fx->StartScene(build);
    fx->Frames(10);
    // Physics must let go of its worlds when the engine dies, because it is itself destroyed only
    // at the end of this block.
    fx.reset();  // the engine goes first
    EXPECT_EQ(physics->activeWorld(), nullptr);
  }
}

// --- Bridge --------------------------------------------------------------

struct CountingAction : btActionInterface {
  int steps = 0;
  // Bullet calls this once for each simulation step while the action is registered, which makes
  // the count a record of steps taken.
  void updateAction(btCollisionWorld*, btScalar) override { steps++; }
  // Pure virtual in btActionInterface, so it needs a body even with nothing to draw.
  void debugDraw(btIDebugDraw*) override {}
};

class TakesBody : public Behaviour {
 public:
  std::string_view typeName() const override { return "TakesBody"; }
  btRigidBody* atAwake = nullptr;
  CountingAction action;
  void Awake() override { atAwake = BulletBodyOf(*gameObject().GetComponent<Rigidbody>()); }
  // The action is a member passed by address, so OnDisable has to unregister it before this
  // component goes away.
  void OnEnable() override { AddAction(*gameObject().GetComponent<Rigidbody>(), &action); }
  void OnDisable() override { RemoveAction(*gameObject().GetComponent<Rigidbody>(), &action); }
};

TEST_F(PhysicsTest, BridgeGivesTheBodyAtAwakeAndStepsBodyActions) {
  GameObject* car = nullptr;
  Start([&](Scene& s) {
    Ground(s);
    car = &Box(s, "Car", {0, 0.5f, 0}, {1, 1, 1}, 1);
    car->AddComponent<TakesBody>();
  });
  auto& taker = *car->GetComponent<TakesBody>();
  Rigidbody& rb = *car->GetComponent<Rigidbody>();
  ASSERT_NE(taker.atAwake, nullptr);
  // The body handed out in Awake must stay the same object once its shapes are built, or pointers
  // kept by game code would dangle.
  EXPECT_EQ(taker.atAwake, BulletBodyOf(rb));
  btDiscreteDynamicsWorld* bw = BulletWorldOf(world());  // flushes: shapes are built
  EXPECT_EQ(RigidbodyOf(BulletBodyOf(rb)), &rb);
  EXPECT_EQ(ColliderOf(BulletBodyOf(rb)), car->GetComponent<Collider>());
  EXPECT_EQ(bw->getNumCollisionObjects(), 2);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(taker.action.steps, 5);
  taker.setEnabled(false);
  Step();
  EXPECT_EQ(taker.action.steps, 5);
  taker.setEnabled(true);
  rb.setEnabled(false);  // the body leaves the world, its actions with it
  Step();
  EXPECT_EQ(taker.action.steps, 5);
  rb.setEnabled(true);
  Step();
  // Exactly one more step: the action returned with its body without a new AddAction, and was not
  // registered twice.
  EXPECT_EQ(taker.action.steps, 6);
}

// A minimal btRaycastVehicle, as the vehicle module builds it: it rests on
// its suspension, wheel rays pass through trigger zones, and it drives.
class MiniCar : public Behaviour {
 public:
  std::string_view typeName() const override { return "MiniCar"; }
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<EngineVehicleRaycaster> raycaster;
  // Declared after raycaster so that it is destroyed first, as it holds a plain pointer to it.
  std::unique_ptr<btRaycastVehicle> vehicle;
  float engineForce = 0;

  void OnEnable() override {
    Rigidbody& rb = *gameObject().GetComponent<Rigidbody>();
    btRigidBody* chassis = BulletBodyOf(rb);
    raycaster = std::make_unique<EngineVehicleRaycaster>(rb);
    vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
    // Axis indices for right, up and forward: x, y and z. Driving forward therefore means +z.
    vehicle->setCoordinateSystem(0, 1, 2);
    // A sleeping chassis would not respond to engine force, as applying it to a wheel does not
    // wake the body.
    chassis->setActivationState(DISABLE_DEACTIVATION);
    for (int i = 0; i < 4; ++i) {
      // Odd wheels are at +x and the first two in front: wheel 0 is at (-0.8, -0.3, 1.3), wheel 3
      // at (0.8, -0.3, -1.3).
      btVector3 at((i % 2) ? 0.8f : -0.8f, -0.3f, (i < 2) ? 1.3f : -1.3f);
      vehicle->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.35f, tuning, i < 2);
    }
    // As an action the vehicle is updated by the world in every step, which is when its suspension
    // and drive forces act.
    AddAction(rb, vehicle.get());
  }
  void OnDisable() override { RemoveAction(*gameObject().GetComponent<Rigidbody>(), vehicle.get()); }
  void FixedUpdate() override {
    // Wheels 2 and 3 are the rear pair. Setting the force in each fixed update lets a change to
    // engineForce take effect at the next step.
    for (int i = 2; i < 4; ++i) vehicle->applyEngineForce(engineForce, i);
  }
};

TEST_F(PhysicsTest, RaycastVehicleRestsOnItsWheelsAndDrives) {
  GameObject* car = nullptr;
  Start([&](Scene& s) {
    Ground(s);
    TriggerBox(s, "Checkpoint", {0, 0.5f, 0}, {10, 1, 10});  // wheels must see through it
    car = &s.CreateObject("Car");
    car->transform().SetPosition({0, 1.2f, 0});
    auto& rb = car->AddComponent<Rigidbody>(800.f);
    rb.setCenterOfMass({0, -0.2f, 0});
    car->AddComponent<BoxCollider>(Vec3{1.8f, 0.6f, 4});
    car->AddComponent<MiniCar>();
  });
  Seconds(2);
  auto& mini = *car->GetComponent<MiniCar>();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(mini.vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) << i;
  float y = car->transform().position().y;
  // The box is 0.6 m tall, so a chassis lying on the ground would be at y = 0.3. Above 0.5 the
  // wheels must be carrying it.
  EXPECT_GT(y, 0.5f);  // chassis bottom above the ground, on the springs
  EXPECT_LT(y, 1.2f);
  // Two driven wheels give 4000 N on 800 kg, 5 m/s^2 or at best about 10 m in 2 s. The bounds
  // below leave ample room for losses.
  mini.engineForce = 2000;
  Seconds(2);
  EXPECT_GT(car->transform().position().z, 2.f) << "drives forward (+z)";
  EXPECT_GT(car->GetComponent<Rigidbody>()->velocity().z, 1.f);
}

}  // namespace
}  // namespace physics_test
