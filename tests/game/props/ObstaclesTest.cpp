// Barrier arms, launch pads, sliding walls and falling boxes, in a scene
// with real physics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/props/BarrierOpeningScript.h"
#include "game/props/DelayedMoveBox.h"
#include "game/props/WallsCollide.h"
#include "game/props/box_out.h"
#include "tests/game/props/PhysicsYard.h"

using namespace game;
using engine::GameObject;
using engine::Vec3;
using props_test::PhysicsYard;

namespace {

// An arm on a pivot that turns about y, and a 4 m trigger box in front of it.
struct BarrierYard : PhysicsYard {
  BarrierOpeningScript* barrier = nullptr;
  GameObject* pivot = nullptr;
  explicit BarrierYard(float startAngle = 0) {
    StartScene([&](engine::Scene& s) {
      Ground(s);
      GameObject& gate = s.CreateObject("Gate");
      gate.transform().SetLocalPosition({0, 1, 0});
      gate.AddComponent<engine::BoxCollider>(Vec3{4, 2, 4}).setTrigger(true);
      barrier = &gate.AddComponent<BarrierOpeningScript>();
      pivot = &gate.CreateChild("Pivot");
      pivot->transform().SetLocalEulerAngles({0, startAngle, 0});
      barrier->barrierPivot = pivot;
      barrier->yAxis = true;
    });
    Frames(1);
  }
  float angle() const { return pivot->transform().localEulerAngles().y; }
};

TEST(BarrierOpeningScript, OpensAtItsSpeedToTheLimitWhileThePlayerIsInsideAndClosesAfter) {
  BarrierYard y;
  y.barrier->rotationSpeed = 90;
  y.barrier->maxAngel = 90;
  y.barrier->minAngel = 0;
  y.barrier->playerTag = "Player";
  // The player's car drives in: real trigger contact.
  // Flying clear of the ground so nothing slows it.
  engine::Rigidbody& car = PhysicsYard::Car(y.scene(), {0, 1.2f, -8}, "Player");
  car.setUseGravity(false);
  car.SetVelocity({0, 0, 8});
  y.Seconds(0.9);
  car.SetVelocity({});
  car.setConstraints(engine::RigidbodyConstraints::FreezeAll);  // parks inside
  EXPECT_EQ(y.barrier->direction, 1);
  y.Seconds(0.5);
  EXPECT_GT(y.angle(), 10.f);
  EXPECT_LT(y.angle(), 90.f);  // 90 degrees a second: not there yet
  y.Seconds(1.0);
  EXPECT_NEAR(y.angle(), 90.f, 0.01f);  // and it stops there
  // It drives out: the arm comes back to minAngel and stays, without
  // wrapping past 0 into a spin.
  car.setConstraints(engine::RigidbodyConstraints::None);
  car.SetVelocity({0, 0, 10});
  y.Seconds(0.8);
  EXPECT_EQ(y.barrier->direction, -1);
  y.Seconds(2.0);
  EXPECT_NEAR(y.angle(), 0.f, 0.01f);
  y.Seconds(1.0);
  EXPECT_NEAR(y.angle(), 0.f, 0.01f);
}

TEST(BarrierOpeningScript, TakesOneSecondOfStepsForNinetyDegreesAtNinetyPerSecond) {
  BarrierYard y;
  y.barrier->rotationSpeed = 90;
  y.barrier->direction = 1;
  y.Seconds(0.5);
  EXPECT_NEAR(y.angle(), 45.f, 2.f);  // 25 steps of 1.8 degrees (or one frame more)
  y.Seconds(0.6);
  EXPECT_NEAR(y.angle(), 90.f, 0.01f);
}

TEST(BarrierOpeningScript, OnlyThePlayersTagMovesIt) {
  BarrierYard y;
  y.barrier->playerTag = "Car";
  engine::Rigidbody& other = PhysicsYard::Car(y.scene(), {0, 1.2f, -8}, "Player");
  other.setUseGravity(false);
  other.SetVelocity({0, 0, 8});
  y.Seconds(0.9);
  EXPECT_EQ(y.barrier->direction, 0);
  EXPECT_NEAR(y.angle(), 0.f, 0.01f);
}

TEST(BarrierOpeningScript, AReversedArmAt359TurnsDownToItsLimit) {
  BarrierYard y(359);
  y.barrier->isReverse = true;
  y.barrier->maxAngel = 270;
  y.barrier->minAngel = 359;
  y.barrier->rotationSpeed = 90;
  y.barrier->direction = 1;
  y.Seconds(0.5);
  EXPECT_LT(y.angle(), 320.f);
  EXPECT_GT(y.angle(), 270.f);
  y.Seconds(1.0);
  EXPECT_NEAR(y.angle(), 270.f, 0.01f);
  y.barrier->direction = -1;  // closes back up to 359
  y.Seconds(1.5);
  EXPECT_NEAR(y.angle(), 359.f, 0.01f);
}

TEST(BarrierOpeningScript, StepTable) {
  BarrierOpeningScript b;
  b.maxAngel = 90;
  b.minAngel = 10;
  const struct {
    bool reverse;
    int direction;
    float a, want;
  } cases[] = {
      {false, 1, 0, 2},  {false, 1, 89, 90},  {false, 1, 90, 90},  {false, 1, 120, 120},
      {false, -1, 50, 48}, {false, -1, 11, 10}, {false, -1, 5, 5},  {false, 0, 50, 50},
      {false, 7, 50, 50}, {true, 1, 100, 98}, {true, 1, 91, 90},   {true, 1, 80, 80},
      {true, -1, 5, 7},   {true, -1, 9, 10},  {true, -1, 30, 30},
  };
  for (const auto& c : cases) {
    b.isReverse = c.reverse;
    b.direction = c.direction;
    EXPECT_FLOAT_EQ(b.StepAngle(c.a, 2), c.want) << c.reverse << " " << c.direction << " " << c.a;
  }
}

// A pad on the ground: a 2 x 0.5 x 2 trigger box on its own object, moved
// up and down by the cycle.
struct PadYard : PhysicsYard {
  box_out* pad = nullptr;
  GameObject* padObj = nullptr;
  PadYard() {
    StartScene([&](engine::Scene& s) {
      Ground(s);
      GameObject& base = s.CreateObject("Launch Pad");
      padObj = &base.CreateChild("Pad");
      padObj->transform().SetLocalPosition({0, box_out::kBottom, 0});
      padObj->AddComponent<engine::BoxCollider>(Vec3{2, 0.5f, 2}).setTrigger(true);
      pad = &padObj->AddComponent<box_out>();
      pad->launchSpeed = 1;
      pad->compressSpeed = 1;
      pad->frequency = 1;
    });
    Frames(1);
  }
  float height() const { return padObj->transform().localPosition().y; }
  // Runs until the pad is in `p`, at most 5 s.
  void Until(box_out::Phase p) {
    for (int i = 0; i < 300 && pad->phase() != p; ++i) Frames(1);
    ASSERT_EQ(pad->phase(), p);
  }
};

TEST(box_out, RisesSinksAndRestsWithItsColliderOnOnlyWhileRising) {
  PadYard y;
  auto* box = y.padObj->GetComponent<engine::BoxCollider>();
  EXPECT_EQ(y.pad->phase(), box_out::Phase::Rising);
  EXPECT_TRUE(box->enabled());
  // Up to the top (passing it by less than a frame's rise), then down.
  float top = y.height();
  for (int i = 0; i < 120 && y.pad->phase() == box_out::Phase::Rising; ++i) {
    y.Frames(1);
    top = std::max(top, y.height());
  }
  EXPECT_EQ(y.pad->phase(), box_out::Phase::Sinking);
  EXPECT_GE(top, box_out::kTop);
  EXPECT_LT(top, box_out::kTop + 1.f / 60 + 1e-4f);
  EXPECT_FALSE(box->enabled());
  float bottom = y.height();
  for (int i = 0; i < 120 && y.pad->phase() == box_out::Phase::Sinking; ++i) {
    y.Frames(1);
    bottom = std::min(bottom, y.height());
    EXPECT_FALSE(box->enabled());
  }
  EXPECT_EQ(y.pad->phase(), box_out::Phase::Resting);
  EXPECT_LE(bottom, box_out::kBottom);
  EXPECT_NEAR(y.height(), bottom, 1e-6f);  // it rests where it sank to
  y.Seconds(0.5);
  EXPECT_EQ(y.pad->phase(), box_out::Phase::Resting);  // a 1 s rest
  y.Until(box_out::Phase::Rising);
  EXPECT_TRUE(box->enabled());
}

TEST(box_out, LaunchesOnlyWhileRising) {
  // A 1 kg box dropped into the pad's reach in each phase: only the rising
  // pad gives it the 70 N push (1.4 m/s up over one 0.02 s step).
  for (box_out::Phase phase : {box_out::Phase::Rising, box_out::Phase::Sinking, box_out::Phase::Resting}) {
    SCOPED_TRACE(static_cast<int>(phase));
    PadYard y;
    if (phase != box_out::Phase::Rising) y.Until(phase);
    engine::Rigidbody& crate = PhysicsYard::Car(y.scene(), {0, y.height(), 0}, "Crate", 1);
    crate.setUseGravity(false);
    y.Frames(3);
    if (phase == box_out::Phase::Rising) EXPECT_GT(crate.velocity().y, 1.f);
    else EXPECT_LT(std::fabs(crate.velocity().y), 0.05f);
  }
}

TEST(box_out, ANewCycleBeginsWhenThePadIsShownAgain) {
  PadYard y;
  y.Until(box_out::Phase::Resting);
  y.padObj->SetActive(false);
  y.Frames(2);
  y.padObj->SetActive(true);
  y.Frames(2);
  EXPECT_EQ(y.pad->phase(), box_out::Phase::Rising);
  EXPECT_TRUE(y.padObj->GetComponent<engine::BoxCollider>()->enabled());
}

TEST(WallsCollide, RestsThenMovesAndComesBackInTheNextCycle) {
  PhysicsYard y;
  GameObject* wall = nullptr;
  y.StartScene([&](engine::Scene& s) {
    wall = &s.CreateObject("Wall");
    wall->transform().SetLocalEulerAngles({0, 90, 0});  // forward is world +x
    wall->AddComponent<engine::BoxCollider>(Vec3{1, 2, 4});
    auto& w = wall->AddComponent<WallsCollide>();
    w.minlimit = 1;
    w.maxlimit = 3;
    w.speed = 2;
  });
  auto x = [&] { return wall->transform().position().x; };
  y.Seconds(0.9);
  EXPECT_NEAR(x(), 0.f, 1e-4f);  // resting
  y.Seconds(2.0);                // 2.9 s: two seconds of moving at 2 m/s
  EXPECT_NEAR(x(), 3.8f, 0.1f);
  y.Seconds(0.3);  // into the next cycle's rest
  const float far = x();
  EXPECT_NEAR(far, 4.f, 0.1f);
  y.Seconds(0.8);
  EXPECT_NEAR(x(), far, 1e-4f);
  y.Seconds(2.0);  // moving back
  EXPECT_LT(x(), 0.5f);
  EXPECT_FALSE(wall->GetComponent<WallsCollide>()->dooropen);
}

TEST(DelayedMoveBox, FallsThreeSecondsAfterATouchWithOneBody) {
  PhysicsYard y;
  GameObject* box = nullptr;
  y.StartScene([&](engine::Scene& s) {
    PhysicsYard::Ground(s);
    box = &s.CreateObject("Box");
    box->transform().SetLocalPosition({0, 3, 0});
    box->AddComponent<engine::BoxCollider>(Vec3{2, 0.5f, 2});
    box->AddComponent<DelayedMoveBox>();
  });
  y.Seconds(1);
  EXPECT_EQ(box->GetComponent<engine::Rigidbody>(), nullptr);  // nothing touched it
  // Two crates land on it a moment apart: two touches, one body.
  engine::Rigidbody& a = PhysicsYard::Car(y.scene(), {0.4f, 3.8f, 0}, "Crate", 1);
  y.Seconds(0.5);
  PhysicsYard::Car(y.scene(), {-0.4f, 3.8f, 0}, "Crate", 1);
  y.Seconds(2.3);
  EXPECT_EQ(box->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NEAR(box->transform().position().y, 3.f, 1e-3f);
  y.Seconds(0.6);
  ASSERT_NE(box->GetComponent<engine::Rigidbody>(), nullptr);
  y.Seconds(1.5);
  int bodies = 0;
  for (auto& c : box->components()) bodies += dynamic_cast<engine::Rigidbody*>(c.get()) != nullptr;
  EXPECT_EQ(bodies, 1);
  EXPECT_LT(box->transform().position().y, 1.f);  // fell to the ground
  (void)a;
}

}  // namespace
