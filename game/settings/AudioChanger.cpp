/*
 * Picks and plays a clip on each enable; the same method is offered as an operation, so it can
 * also be called by name.
 */
#include "game/settings/AudioChanger.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace game {

void AudioChanger::OnEnable() { RandomClipPLayer(); }

void AudioChanger::RandomClipPLayer() {
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  // An empty list must stop here, as there would be no valid index to draw.
  if (!audioSource || screamClips.empty()) return;
  // The indexing below relies on the upper bound being exclusive.
  int pick = engine().random().Range(0, static_cast<int>(screamClips.size()));
  // An empty entry can be drawn; that time nothing plays.
  if (screamClips[pick]) audioSource->PlayOneShot(screamClips[pick]);
}

const engine::OperationTable* AudioChanger::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<AudioChanger>().Add("RandomClipPLayer", &AudioChanger::RandomClipPLayer).Build();
  return &t;
}

const engine::FieldTable* AudioChanger::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<AudioChanger>().Add("screamClips", &AudioChanger::screamClips).Build();
  return &table;
}

}  // namespace game
