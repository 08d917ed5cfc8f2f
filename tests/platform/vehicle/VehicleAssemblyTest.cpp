// A whole car in a physics scene: reset, steering presets, stunts, crash
// damage through real collisions, the input readers and the wheel visuals.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/vehicle/AccelerationSource.h"
#include "platform/vehicle/CrashHook.h"
#include "platform/vehicle/KeyState.h"
#include "platform/vehicle/KeyboardVehicleInput.h"
#include "platform/vehicle/MobileControlSource.h"
#include "platform/vehicle/MobileVehicleInput.h"
#include "platform/vehicle/VehicleDamage.h"
#include "platform/vehicle/VehicleWheel.h"
#include "tests/platform/vehicle/VehicleTrack.h"

using namespace engine;
using vehicle_test::VehicleTrack;

namespace {

TEST(VehicleAssembly, ResetPutsAnOverturnedCarBackOnItsWheelsFacingTheSameWay) {
  // Dropped on its roof, nose 30 degrees right of +z.
  VehicleTrack t({}, {4, 1.5f, -2});
  // The half roll is about the car's own nose, so forward still points 30 degrees right while the
  // roof is down; that is why heading() can be compared with 30 after the reset. The three seconds
  // let the car drop and come to rest first.
  t.body->Teleport({4, 1.5f, -2}, Quat::Euler(0, 30, 180));
  t.Seconds(3);
  ASSERT_LT((t.body->rotation() * Vec3::Up()).y, -0.5f) << "it should be lying on its roof";
  // Taken after the fall, because the reset works from where the car lies: x and z must stay, and
  // y must rise by exactly resetLift.
  Vec3 before = t.position();

  t.controller->ResetUpright();
  // No step runs between the reset and these checks, so the tolerances can be tight. One step of
  // gravity would already push the speed past 1e-4.
  EXPECT_GT((t.body->rotation() * Vec3::Up()).y, 0.999f);
  EXPECT_NEAR(t.heading(), 30, 1.5f);
  EXPECT_NEAR(t.position().x, before.x, 1e-3);
  EXPECT_NEAR(t.position().z, before.z, 1e-3);
  EXPECT_NEAR(t.position().y, before.y + t.controller->settings().resetLift, 1e-3);
  EXPECT_LT(t.body->velocity().Length() + t.body->angularVelocity().Length(), 1e-4);

  t.Seconds(2);
  EXPECT_EQ(t.controller->wheelsOnGround(), 4);
  EXPECT_LT(t.controller->speed(), 0.15f) << "settled (the springs keep a few mm of bob)";

  // The timed form, as the game uses after a crash has played out.
  t.body->Teleport(t.position(), Quat::Euler(0, -60, 100));
  // With a delay of 0.5 s, the look at 0.3 s comes before the reset and the one at 0.7 s comes
  // after it. By then the car has had some steps to fall, hence 0.99 here instead of 0.999.
  t.controller->Call("ResetAfter", 0.5f);
  t.Seconds(0.3);
  EXPECT_LT((t.body->rotation() * Vec3::Up()).y, 0.5f) << "not before its time";
  t.Seconds(0.4);
  EXPECT_GT((t.body->rotation() * Vec3::Up()).y, 0.99f);
  EXPECT_NEAR(t.heading(), -60, 1.5f);
}

TEST(VehicleAssembly, LosingTheBodyMidDriveLeavesAQuietController) {
  VehicleTrack t;
  t.Drive(1, 0, 0, 1);
  ASSERT_TRUE(t.controller->ready());
  // Only the Rigidbody goes; the car and its controller live on. t.body keeps the old address, so
  // from here on the test must not call position() or heading(), which read through it, and asks
  // the controller alone.
  t.engine.DestroyImmediate(t.body);
  t.Seconds(0.5);  // steps and frames with the chassis gone
  EXPECT_FALSE(t.controller->ready());
  EXPECT_EQ(t.controller->speed(), 0);
  EXPECT_EQ(t.controller->wheelsOnGround(), 0);
  t.controller->ResetUpright();  // nothing to reset, and no harm
  // This takes the controller with it, so t.controller is not used again. The last frames only
  // show that the scene still runs without the car.
  t.engine.DestroyImmediate(t.car);
  t.Seconds(0.1);
}

TEST(VehicleAssembly, CrabSlidesSidewaysAndSkidTurnsOnTheSpot) {
  VehicleTrack crab;
  crab.controller->SetSteeringPreset(2);
  crab.Drive(0.4f, 0, 1, 3);
  EXPECT_GT(crab.position().x, 1.f) << "drifts toward +x with the stick right";
  EXPECT_LT(std::fabs(crab.heading()), 8.f) << "without turning the nose";

  VehicleTrack skid;
  skid.controller->NextSteeringPreset();
  // Stepping on from a new car's preset must land on 1. An ASSERT, since the turning figures below
  // mean nothing under another preset.
  ASSERT_EQ(skid.controller->steeringPreset(), 1);
  Vec3 start = skid.position();
  // Throttle is zero, so both the turn and the small drift come from the steering input alone.
  skid.Drive(0, 0, 1, 3);
  EXPECT_GT(skid.heading(), 30.f) << "turns right with no throttle";
  EXPECT_LT(Distance(skid.position(), start), 1.5f) << "about where it stood";
}

TEST(VehicleAssembly, StuntModeCountsAirTimeFromTheWheels) {
  VehicleTrack t;
  t.controller->stuntMode = true;
  t.body->Teleport(t.position() + Vec3{0, 6, 0}, Quat::Identity());  // about 1.1 s of fall
  t.Seconds(0.5);
  EXPECT_TRUE(t.controller->stunts().airborne());
  // The fall ends at about 1.1 s and this runs to 2.5 s, so the jump is over and has been scored
  // when the text is read.
  t.Seconds(2);
  // rfind with position 0 can match only at the very start, so this is a prefix test and the rest
  // of the text is free to vary.
  EXPECT_EQ(std::string(t.controller->stunts().text()).rfind("Air ", 0), 0u) << t.controller->stunts().text();
  EXPECT_GT(t.controller->stunts().score(), 50);

  VehicleTrack off;
  off.body->Teleport(off.position() + Vec3{0, 6, 0}, Quat::Identity());
  off.Seconds(2.5);
  EXPECT_EQ(off.controller->stunts().score(), 0) << "nothing counted outside stunt mode";
}

// Keeps the two hook calls apart, because one collision may report several contact points but must
// give a single crash.
class CrashCounter : public Behaviour, public CrashHook {
 public:
  std::string_view typeName() const override { return "CrashCounter"; }
  void OnDamagingContact(VehicleDamage&, const ContactPoint&) override { ++contacts; }
  void CrashDetect(VehicleDamage&) override { ++crashes; }
  int contacts = 0, crashes = 0;
};

TEST(VehicleAssembly, DrivingIntoAWallIsOneCrashAndParkingGentlyIsNone) {
  CrashCounter* hook = nullptr;
  VehicleDamage* damage = nullptr;
  // Runs once for each track and overwrites hook and damage, so the first car's counts have to be
  // checked before the second track is built.
  auto withWall = [&](Scene& s, GameObject& car) {
    hook = &car.AddComponent<CrashCounter>();
    damage = &car.AddComponent<VehicleDamage>();
    damage->minImpactSpeed = 3;
    GameObject& wall = s.CreateObject("Wall");
    // The box is 1 m thick, so its near face is at z = 13.5. The car's nose is 2 m ahead of its
    // centre: from z = 0 it has 11.5 m to gather speed, from z = 9 only 2.5 m.
    wall.transform().SetPosition({0, 1, 14});
    wall.AddComponent<BoxCollider>(Vec3{10, 2, 1});
  };
  VehicleTrack t({}, {0, 0.75f, 0}, withWall);
  // Otherwise the brake held below would put the stopped car in reverse and back it away from the
  // wall.
  t.controller->brakeIsReverse = false;
  t.Drive(1, 0, 0, 4);
  t.Drive(0, 1, 0, 2);
  EXPECT_EQ(hook->crashes, 1);
  EXPECT_GE(hook->contacts, 1);
  EXPECT_GT(damage->totalDamage(), 0);

  VehicleTrack gentle({}, {0, 0.75f, 9}, withWall);
  gentle.Drive(0.15f, 0, 0, 5);
  EXPECT_EQ(hook->crashes, 0) << "creeping into the wall at " << gentle.controller->speed() << " m/s";
}

// The test edits the set between frames and the reader sees the change through the pointer it was
// given. Declare it before the track, so that it outlives the scene using it.
struct Keys : KeyState {
  std::set<VehicleKey> down;
  bool IsDown(VehicleKey k) const override { return down.count(k) > 0; }
};

TEST(VehicleAssembly, KeyboardReaderDrivesTheCarThroughTheKeyService) {
  Keys keys;
  VehicleTrack t({}, {0, 0.75f, 0}, [&](Scene&, GameObject& car) {
    car.engine().services().Provide<KeyState>(&keys);
    car.AddComponent<KeyboardVehicleInput>();
  });
  keys.down = {VehicleKey::Up};
  t.Seconds(2);
  EXPECT_EQ(t.controller->input().throttle, 1);
  EXPECT_GT(t.controller->forwardSpeed(), 2.f);
  // Assignment replaces the whole set, so Up is released as Down is pressed; hence the throttle of
  // 0 below.
  keys.down = {VehicleKey::Down};
  t.Seconds(0.1);
  EXPECT_EQ(t.controller->input().brake, 1);
  EXPECT_EQ(t.controller->input().throttle, 0);
}

struct Screen : Behaviour, MobileControlSource {
  std::string_view typeName() const override { return "Screen"; }
  float a = 0, s = 0;
  bool tilt = false;
  float throttleInput() const override { return a; }
  float brakeInput() const override { return 0; }
  float steerInput() const override { return s; }
  float handbrakeInput() const override { return 0; }
  bool boostInput() const override { return false; }
  bool tiltSteering() const override { return tilt; }
};

struct Tilt : AccelerationSource {
  Vec3 now;
  Vec3 acceleration() const override { return now; }
};

TEST(VehicleAssembly, PhoneReaderFindsTheTaggedCanvasAndCanSteerByTilt) {
  Tilt tilt;
  Screen* screen = nullptr;
  MobileVehicleInput* reader = nullptr;
  VehicleTrack t({}, {0, 0.75f, 0}, [&](Scene& s, GameObject& car) {
    car.engine().services().Provide<AccelerationSource>(&tilt);
    reader = &car.AddComponent<MobileVehicleInput>();
    GameObject& decoy = s.CreateObject("Other Canvas");
    decoy.AddComponent<Screen>().a = 0.9f;  // untagged: must not be read
    GameObject& canvas = s.CreateObject("Controls");
    // The tag is all that sets this canvas apart from the decoy, which carries the same component
    // and was created first. It has to match what the reader looks for, letter by letter.
    canvas.setTag("Canves");
    screen = &canvas.AddComponent<Screen>();
  });
  ASSERT_EQ(reader->source(), screen);
  screen->a = 0.6f;
  screen->s = -0.5f;
  t.Seconds(0.1);
  EXPECT_FLOAT_EQ(t.controller->input().throttle, 0.6f);
  EXPECT_FLOAT_EQ(t.controller->input().steer, -0.5f);

  screen->tilt = true;
  tilt.now = {0.2f, 0, 0};
  // 0.2 of tilt times a steer factor of 2 gives the 0.4 expected below. The stick still says -0.5,
  // so a sum of the two would show up as -0.1.
  reader->tilt = {.steer = 2, .change = 0, .yaw = 1, .pitch = 1};
  t.Seconds(0.1);
  EXPECT_NEAR(t.controller->input().steer, 0.4f, 1e-5) << "the device tilt steers now";

  t.engine.DestroyImmediate(&screen->gameObject());
  t.Seconds(0.1);
  EXPECT_EQ(reader->source(), nullptr) << "a removed canvas is let go, not read";
}

TEST(VehicleAssembly, WheelVisualsFollowSuspensionAndSteering) {
  GameObject* frontLeft = nullptr;
  VehicleTrack t({}, {0, 0.75f, 0}, [&](Scene&, GameObject& car) {
    frontLeft = &car.CreateChild("Wheel FL");
    // The index ties this visual to wheels[0], whose mount and rest length are compared below.
    frontLeft->AddComponent<VehicleWheel>(0);
  });
  const WheelSettings& w = t.controller->settings().wheels[0];
  // Measured in the car's own frame, so the height and heading at which the car settled do not
  // matter.
  Vec3 local = t.car->transform().InverseTransformPoint(frontLeft->transform().position());
  EXPECT_NEAR(local.x, w.position.x, 1e-3);
  EXPECT_LT(local.y, w.position.y - 0.05f) << "hangs below its mount on the spring";
  // The car's weight compresses the spring, so the wheel cannot hang lower than the full rest
  // length; the centimetre is slack.
  EXPECT_GT(local.y, w.position.y - w.restLength - 0.01f);

  t.Drive(0, 0, -1, 1);
  Vec3 f = t.car->transform().InverseTransformDirection(frontLeft->transform().forward());
  EXPECT_LT(std::atan2(f.x, f.z) * kRad2Deg, -20.f) << "turned left with the stick";
}

}  // namespace
