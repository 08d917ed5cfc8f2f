// The fields the audio components publish.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTable.h"

namespace engine {

// Each entry pairs a getter with a setter, so a value set through the table passes through the
// same setter as one set from code. The table is built on the first call and shared by all
// sources; the returned pointer stays valid after the call.
const FieldTable* AudioSource::fields() const {
  static const FieldTable table =
      FieldsOf<AudioSource>()
          .Property<std::shared_ptr<const AudioClip>>("clip", &AudioSource::clip, &AudioSource::SetClip)
          .Property<float>("volume", &AudioSource::volume, &AudioSource::SetVolume)
          .Property<float>("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
          .Property<float>("spatialBlend", &AudioSource::spatialBlend, &AudioSource::SetSpatialBlend)
          .Property<bool>("loop", &AudioSource::loop, &AudioSource::SetLoop)
          .Property<bool>("mute", &AudioSource::mute, &AudioSource::SetMute)
          .Property<bool>("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
          .Build();
  return &table;
}

}  // namespace engine
