/*
 * Mutes or unmutes the audio sources under a set of scene-set objects. SoundON and SoundOff, both
 * listed in the operation table, end in SetMuted, which searches for the sources on each call and
 * keeps no mute state of its own.
 */
#include "game/levels/CarSound.h"

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace game {

const ::engine::OperationTable* CarSound::operations() const {
  static const ::engine::OperationTable t =
      ::engine::OperationsOf<CarSound>().Add("SoundON", &CarSound::SoundON).Add("SoundOff", &CarSound::SoundOff).Build();
  return &t;
}

// Reaches only the sources present at the time of the call; one added later keeps its own setting
// until the next call.
void CarSound::SetMuted(bool muted) {
  for (auto* o : {tirescreech.get(), wheelsnd.get(), crashsnd.get(), boostsnd.get(), glassbreaksnd.get(), engine.get()}) {
    if (!o) continue;
    std::vector<::engine::AudioSource*> sources;  // `engine` is a field here
    o->GetComponentsInChildren(sources, true);
    for (auto* s : sources) s->SetMute(muted);
  }
}

}  // namespace game

#include "platform/core/FieldTable.h"

namespace game {

// No field is marked required, because SetMuted skips a reference that is not set.
const ::engine::FieldTable* CarSound::fields() const {
  static const ::engine::FieldTable table = ::engine::FieldsOf<CarSound>()
                                                .Add("tirescreech", &CarSound::tirescreech)
                                                .Add("wheelsnd", &CarSound::wheelsnd)
                                                .Add("crashsnd", &CarSound::crashsnd)
                                                .Add("boostsnd", &CarSound::boostsnd)
                                                .Add("glassbreaksnd", &CarSound::glassbreaksnd)
                                                .Add("engine", &CarSound::engine)
                                                .Build();
  return &table;
}

}  // namespace game
