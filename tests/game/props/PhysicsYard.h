#pragma once
// A headless scene with real physics for the obstacle tests: a ground slab
// under a root of a given name, and boxes that stand in for the car (a
// dynamic body with a tagged root), placed and pushed by hand.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/SceneFixture.h"

namespace props_test {

struct PhysicsYard : testing_support::SceneFixture {
  engine::Physics physics;
  PhysicsYard() { physics.Install(engine); }

  // A 40 m square slab, top face at y = 0.
  static engine::GameObject& Ground(engine::Scene& s, const std::string& rootName = "Ground") {
    engine::GameObject& root = s.CreateObject(rootName);
    engine::GameObject& slab = root.CreateChild("Slab");
    slab.transform().SetLocalPosition({0, -0.5f, 0});
    slab.AddComponent<engine::BoxCollider>(engine::Vec3{40, 1, 40});
    return root;
  }
  // A 1 m dynamic box of `kg` whose root carries `tag`.
  static engine::Rigidbody& Car(engine::Scene& s, engine::Vec3 at, const std::string& tag, float kg = 1000) {
    engine::GameObject& car = s.CreateObject("Car");
    car.setTag(tag);
    car.transform().SetLocalPosition(at);
    car.AddComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
    return car.AddComponent<engine::Rigidbody>(kg);
  }
};

}  // namespace props_test
