/*
 * Passes a car's touch from a brick to its parent and frees the whole wall at once. Awake links
 * the brick to the parent's BrickBreak and gathers the optional extra bodies and colliders.
 * Trigger and collision events both end in Touched, which has the parent run DisableIsKinematic
 * and then drops the brick's own component. One class plays both roles, told apart by whether BB_
 * is set.
 */
#include "game/props/BrickBreak.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

const engine::OperationTable* BrickBreak::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<BrickBreak>().Add("DisableIsKinematic", &BrickBreak::DisableIsKinematic).Build();
  return &t;
}

const engine::FieldTable* BrickBreak::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<BrickBreak>()
                                              .Add("breakableRB", &BrickBreak::breakableRB)
                                              .Add("parentObj", &BrickBreak::parentObj)
                                              .Add("isParentRB", &BrickBreak::isParentRB)
                                              .Add("isParentMeshCol", &BrickBreak::isParentMeshCol)
                                              .Build();
  return &table;
}

void BrickBreak::Awake() {
  engine::GameObject* up = gameObject().parent();
  // Only the direct parent is asked: with a plain object in between, the brick finds no wall and
  // its touches do nothing.
  BB_ = up ? up->GetComponent<BrickBreak>() : nullptr;
  if (!parentObj) return;
  if (isParentMeshCol) {
    std::vector<engine::MeshCollider*> found;
    parentObj->GetComponentsInChildren(found, true);
    parentMeshCol.assign(found.begin(), found.end());
  }
  if (isParentRB) {
    std::vector<engine::Rigidbody*> found;
    parentObj->GetComponentsInChildren(found, true);
    parentRB.assign(found.begin(), found.end());
  }
}

void BrickBreak::OnTriggerEnter(const engine::Contact& other) {
  log().Info("asd : " + (other.root ? other.root->tag() : std::string()));
  Touched(other);
}

void BrickBreak::OnCollisionEnter(const engine::Collision& other) { Touched(other); }

void BrickBreak::Touched(const engine::Contact& other) {
  if (!other.root || !other.root->CompareTag(kCarTag)) return;
  // The wall itself has no wall above it: it is collapsed through its bricks.
  if (!BB_) return;
  BB_->DisableIsKinematic();
  // A car touches with several colliders in one step: the first removes
  // the sensor, the rest find no wall to tell.
  BB_ = nullptr;
  // Removes this component only; the brick's object stays in the scene as part of the rubble.
  engine().Destroy(this);
}

void BrickBreak::DisableIsKinematic() {
  // Several bricks can be hit, each with its own link to the wall, so calls after the first must
  // change nothing.
  if (collapsed_) return;
  collapsed_ = true;
  if (isParentMeshCol)
    for (auto& c : parentMeshCol)
      if (c) c->setTrigger(false);
  if (isParentRB)
    for (auto& b : parentRB)
      if (b) b->setKinematic(false);
  for (auto& b : breakableRB) {
    if (!b) continue;
    b->setKinematic(false);
    // A trigger box stops nothing, so a freed brick would drop through the ground if its box
    // stayed one.
    if (auto* box = b->gameObject().GetComponent<engine::BoxCollider>()) box->setTrigger(false);
  }
}

}  // namespace game
