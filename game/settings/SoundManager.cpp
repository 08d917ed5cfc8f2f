/*
 * Plays two one-shot sounds on the audio source of its own object. Awake has to run first, since
 * it finds the source and loads the click clip; until then both sound methods do nothing.
 */
#include "game/settings/SoundManager.h"

#include "game/ui/MenuSound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace game {

void SoundManager::Awake() {
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  // The order matters: the clip set in the scene sounds once here, and only then is the field
  // replaced by the clip that later clicks play.
  if (audioSource && clickSound) audioSource->PlayOneShot(clickSound);
  clickSound = engine().resources().Load<engine::AudioClip>(kClickClip);
}

void SoundManager::ClickSound() {
  if (audioSource && clickSound) audioSource->PlayOneShot(clickSound);
}

void SoundManager::CollectCash() {
  // Looked up on each call and held only in a local, so a missing clip means silence for that
  // call.
  auto cash = engine().resources().Load<engine::AudioClip>(kCashClip);
  if (audioSource && cash) audioSource->PlayOneShot(cash);
}

const engine::OperationTable* SoundManager::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<SoundManager>()
                                              .Add("ClickSound", &SoundManager::ClickSound)
                                              .Add("CollectCash", &SoundManager::CollectCash)
                                              .Build();
  return &t;
}

const engine::FieldTable* SoundManager::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<SoundManager>()
                                              .Add("clickSound", &SoundManager::clickSound)
                                              .Add("collectCash", &SoundManager::collectCash)
                                              .Build();
  return &table;
}

}  // namespace game
