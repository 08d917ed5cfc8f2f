#include "game/levels/PickUp.h"

#include <string>

#include "game/levels/LevelManager.h"
#include "game/levels/VehicleCollision.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"

namespace game {

void PickUp::Awake() {
  if (engine::GameObject* manager = engine().FindWithTag(LevelManager::kTag))
    _LevelManager = manager->GetComponent<LevelManager>();
  if (!_LevelManager) log().Error("Ring '" + gameObject().name() + "': no level controller tagged 'LevelManager'");
  _audio = gameObject().GetComponent<engine::AudioSource>();
  // The first ring is the one due at the start; the car starts inside it, so
  // its sound is kept silent.
  if (gameObject().name() == "0") {
    gameObject().setTag(std::string(kTag));
    if (_audio) _audio->SetMute(true);
  }
}

void PickUp::OnTriggerEnter(const engine::Contact& other) {
  if (_audio) _audio->Play();
  LevelManager* manager = _LevelManager.get();
  if (!manager || !other.root || !other.root->CompareTag(VehicleCollision::kCarTag)) return;
  if (gameObject().name() != std::to_string(manager->collectedRings)) return;  // not the ring due next
  if (_audio) _audio->Play();
  manager->collectedRings += 1;
  manager->IsTaskComplete();
  manager->NextRing();
  // The ring is this trigger's parent. Hiding the parent rather than the
  // root keeps a level that nests its rings under another object intact.
  engine::GameObject* ringObject = gameObject().parent() ? gameObject().parent() : &gameObject();
  ringObject->SetActive(false);
}

const engine::FieldTable* PickUp::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<PickUp>()
                                              .Add("_LevelManager", &PickUp::_LevelManager)
                                              .Add("_audio", &PickUp::_audio)
                                              .Build();
  return &table;
}

}  // namespace game
