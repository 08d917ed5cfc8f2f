/*
 * Swaps a standing figure for a timed ragdoll when the car enters the trigger.
 */
#include "game/props/CreateRagDoll.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace game {

const engine::FieldTable* CreateRagDoll::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<CreateRagDoll>().Add("ragdollModel", &CreateRagDoll::ragdollModel).Required().Build();
  return &table;
}

void CreateRagDoll::OnTriggerEnter(const engine::Contact& other) {
  if (!other.root || !other.root->CompareTag(kCarTag)) return;
  if (ragdollModel) {
    engine::GameObject& copy = engine().Instantiate(*ragdollModel, &gameObject());
    // Done while the copy is still a child, so zero means this object's own place; after the
    // unparenting it would mean the world origin.
    copy.transform().SetLocalPosition({});
    copy.SetParent(nullptr, true);  // it stays where the figure stood when the figure goes
    engine().Destroy(&copy, kRagdollSeconds);
    ragdoll = &copy;
  }
  // Runs even without a model, so the figure then just disappears.
  if (engine::GameObject* figure = gameObject().parent()) figure->SetActive(false);
}

}  // namespace game
