#pragma once
// A brick wall that collapses when the car touches it. The wall is a parent
// object whose BrickBreak lists the bricks (kinematic bodies with trigger
// boxes); each brick, a child, carries its own BrickBreak as a touch sensor
// that tells the wall's. The first car touch switches every brick to a
// simulated solid body; the touched brick's sensor then removes itself.

#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class MeshCollider;
class Rigidbody;
}

namespace game {

class BrickBreak : public engine::Behaviour {
 public:
  static constexpr std::string_view kCarTag = "Car";

  // Scene-set (on the wall).
  std::vector<engine::Ref<engine::Rigidbody>> breakableRB;  // the bricks
  engine::Ref<engine::GameObject> parentObj;                // the wall
  bool isParentRB = false;       // also free every body under parentObj
  bool isParentMeshCol = false;  // also make every mesh collider under parentObj solid

  // Runtime, collected at creation.
  std::vector<engine::Ref<engine::Rigidbody>> parentRB;
  std::vector<engine::Ref<engine::MeshCollider>> parentMeshCol;
  engine::Ref<BrickBreak> BB_;  // the wall's, for a brick; null on the wall

  bool collapsed() const { return collapsed_; }

  std::string_view typeName() const override { return "BrickBreak"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnTriggerEnter(const engine::Contact& other) override;
  void OnCollisionEnter(const engine::Collision& other) override;

  // On the wall: every brick becomes a solid simulated body. Once.
  void DisableIsKinematic();

 private:
  void Touched(const engine::Contact& other);
  bool collapsed_ = false;
};

}  // namespace game
