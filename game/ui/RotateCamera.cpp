/*
 * Applies two stored volumes, one to the AudioSource on the same object and one to the global
 * volume. The object may lack a source; the global volume is set even then. Missing entries fall
 * back to the class's defaults.
 */
#include "game/ui/RotateCamera.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/ui/MenuSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace game {

const engine::OperationTable* RotateCamera::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<RotateCamera>().Add("SoundStatus", &RotateCamera::SoundStatus).Build();
  return &t;
}

void RotateCamera::SoundStatus() {
  auto& prefs = Prefs(*this);
  if (auto* source = gameObject().GetComponent<engine::AudioSource>())
    source->SetVolume(prefs.GetFloat(keys::MusicVolume, kDefaultMusicVolume));
  SetGlobalVolume(engine(), prefs.GetFloat(keys::SoundVolume, kDefaultSoundVolume));
}

}  // namespace game
