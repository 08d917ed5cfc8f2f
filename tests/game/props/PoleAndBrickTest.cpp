// Poles that fall when knocked and brick walls that collapse, with real
// contacts.

#include <gtest/gtest.h>

#include "game/props/BrickBreak.h"
#include "game/props/DestoryPoles.h"
#include "tests/game/props/PhysicsYard.h"

using namespace game;
using engine::GameObject;
using engine::Vec3;
using props_test::PhysicsYard;

namespace {

// A pole standing on the ground, its position frozen by the scene until
// the release.
struct PoleYard : PhysicsYard {
  GameObject* pole = nullptr;
  DestoryPoles* script = nullptr;
  explicit PoleYard(const std::string& groundRoot) {
    StartScene([&](engine::Scene& s) {
      Ground(s, groundRoot);
      pole = &s.CreateObject("Pole");
      pole->transform().SetLocalPosition({0, 1.5f, 0});
      pole->AddComponent<engine::BoxCollider>(Vec3{0.3f, 3, 0.3f});
      auto& body = pole->AddComponent<engine::Rigidbody>(10.f);
      body.setConstraints(engine::RigidbodyConstraints::FreezeAll);
      script = &pole->AddComponent<DestoryPoles>();
    });
    Frames(1);
  }
};

TEST(DestoryPoles, IsHeavyAndFloatsFreeAfterTheRelease) {
  PoleYard y("Ground");
  auto& body = *y.pole->GetComponent<engine::Rigidbody>();
  EXPECT_FLOAT_EQ(body.mass(), DestoryPoles::kMass);
  EXPECT_FALSE(y.script->trigger);
  y.Seconds(2.9);
  EXPECT_EQ(body.constraints(), engine::RigidbodyConstraints::FreezeAll);
  y.Seconds(0.2);
  EXPECT_EQ(body.constraints(), engine::RigidbodyConstraints::None);
  EXPECT_FALSE(body.useGravity());
}

TEST(DestoryPoles, UnderCityItOnlyRisesAndStays) {
  PoleYard y(std::string(DestoryPoles::kGroundRoot));
  const float start = y.pole->transform().position().y;
  y.Seconds(20);
  ASSERT_NE(y.engine.Find("Pole"), nullptr);  // never removed
  EXPECT_FALSE(y.script->trigger);
  EXPECT_FALSE(y.pole->GetComponent<engine::Rigidbody>()->useGravity());
  EXPECT_GE(y.pole->transform().position().y, start);  // each ground contact lifted it a little
  EXPECT_LT(y.pole->transform().position().y, start + 0.5f);
}

TEST(DestoryPoles, AKnockOutsideCityDropsItAndRemovesItFifteenSecondsLater) {
  PoleYard y(std::string(DestoryPoles::kGroundRoot));
  y.Seconds(3.5);  // floating
  engine::Rigidbody& car = PhysicsYard::Car(y.scene(), {-4, 1.5f, 0}, "Car");
  car.SetVelocity({8, 0, 0});
  y.Seconds(1);
  EXPECT_TRUE(y.script->trigger);
  EXPECT_TRUE(y.pole->GetComponent<engine::Rigidbody>()->useGravity());
  y.Seconds(13);
  EXPECT_NE(y.engine.Find("Pole"), nullptr);
  y.Seconds(1.5);  // 15 s after the first knock, not after later ones
  EXPECT_EQ(y.engine.Find("Pole"), nullptr);
}

// A wall of three bricks, each a kinematic body with a trigger box and its
// own sensor, under a parent that lists them.
struct WallYard : PhysicsYard {
  BrickBreak* wall = nullptr;
  std::vector<GameObject*> bricks;
  WallYard() {
    StartScene([&](engine::Scene& s) {
      Ground(s);
      GameObject& w = s.CreateObject("Brick Wall");
      wall = &w.AddComponent<BrickBreak>();
      wall->parentObj = &w;
      for (int i = 0; i < 3; ++i) {
        GameObject& b = w.CreateChild("Brick " + std::to_string(i));
        b.transform().SetLocalPosition({static_cast<float>(i) - 1, 0.5f + 0.02f, 0});
        b.AddComponent<engine::BoxCollider>(Vec3{0.98f, 1, 0.5f}).setTrigger(true);
        auto& body = b.AddComponent<engine::Rigidbody>(5.f);
        body.setKinematic(true);
        b.AddComponent<BrickBreak>();
        wall->breakableRB.push_back(&body);
        bricks.push_back(&b);
      }
    });
    Frames(1);
  }
};

TEST(BrickBreak, ACarTouchingOneBrickCollapsesTheWholeWallOnce) {
  WallYard y;
  for (GameObject* b : y.bricks) EXPECT_EQ(b->GetComponent<BrickBreak>()->BB_.get(), y.wall);
  // Something that is not the car passes through: logged, nothing falls.
  engine::Rigidbody& crate = PhysicsYard::Car(y.scene(), {1, 0.5f, -3}, "Crate", 1);
  crate.SetVelocity({0, 0, 6});
  y.Seconds(0.5);
  EXPECT_FALSE(y.wall->collapsed());
  EXPECT_TRUE(y.bricks[2]->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_TRUE(y.engine.log().Contains("asd : Crate"));
  // The car runs into the left brick.
  engine::Rigidbody& car = PhysicsYard::Car(y.scene(), {-1, 0.5f, -3}, "Car", 1500);
  car.SetVelocity({0, 0, 6});
  y.Seconds(0.5);
  EXPECT_TRUE(y.wall->collapsed());
  for (GameObject* b : y.bricks) {
    EXPECT_FALSE(b->GetComponent<engine::Rigidbody>()->isKinematic()) << b->name();
    EXPECT_FALSE(b->GetComponent<engine::BoxCollider>()->isTrigger()) << b->name();
  }
  // The touched brick's sensor is gone; the others keep theirs, and
  // touching them again collapses nothing more.
  EXPECT_EQ(y.bricks[0]->GetComponent<BrickBreak>(), nullptr);
  EXPECT_NE(y.bricks[1]->GetComponent<BrickBreak>(), nullptr);
  y.Seconds(2);
  EXPECT_LT(y.bricks[0]->transform().position().y, 0.5f + 0.02f - 0.01f);
}

TEST(BrickBreak, ParentBodiesAndMeshCollidersAreFreedWhenAsked) {
  PhysicsYard y;
  BrickBreak* wall = nullptr;
  engine::Rigidbody* extra = nullptr;
  engine::MeshCollider* mesh = nullptr;
  y.StartScene([&](engine::Scene& s) {
    GameObject& w = s.CreateObject("Wall");
    wall = &w.AddComponent<BrickBreak>();
    wall->parentObj = &w;
    wall->isParentRB = true;
    wall->isParentMeshCol = true;
    GameObject& slab = w.CreateChild("Slab");
    slab.AddComponent<engine::BoxCollider>();
    extra = &slab.AddComponent<engine::Rigidbody>();
    extra->setKinematic(true);
    GameObject& shell = w.CreateChild("Shell");
    mesh = &shell.AddComponent<engine::MeshCollider>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                                      std::vector<uint32_t>{0, 1, 2});
    mesh->setTrigger(true);
  });
  y.Frames(1);
  ASSERT_EQ(wall->parentRB.size(), 1u);
  ASSERT_EQ(wall->parentMeshCol.size(), 1u);
  EXPECT_EQ(wall->Call("DisableIsKinematic"), engine::CallResult::Ok);
  EXPECT_FALSE(extra->isKinematic());
  EXPECT_FALSE(mesh->isTrigger());
}

}  // namespace
