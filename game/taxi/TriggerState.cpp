/*
 * Turns the player's car entering a trigger volume into one step of the mission chain, reached
 * through the GameManager found in Awake.
 */
#include "game/taxi/TriggerState.h"

#include "game/taxi/GameManager.h"
#include "game/taxi/MissionManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace game {

const engine::FieldTable* TriggerState::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<TriggerState>()
                                              .Add("deactivateTrigger", &TriggerState::deactivateTrigger)
                                              .Build();
  return &table;
}

void TriggerState::Awake() {
  if (engine::GameObject* hub = engine().FindWithTag(kManagerTag)) gameManager = hub->GetComponent<GameManager>();
}

void TriggerState::OnTriggerEnter(const engine::Contact& other) {
  // The tag is tested on the contact's root, so a collider deeper in the car counts too.
  if (deactivateTrigger || !other.root || !other.root->CompareTag(kCarTag)) return;
  // Set before the mission lookup, so the trigger is used up even when no mission manager is
  // found. Further colliders of the same car then do nothing.
  deactivateTrigger = true;
  GameManager* hub = gameManager.get();
  MissionManager* missions = hub ? hub->missionManager.get() : nullptr;
  if (!missions) return;
  missions->isTriggerActive = true;
  missions->NextCheckPoint();
}

}  // namespace game
