#include "platform/audio/AudioListener.h"

#include "platform/core/Engine.h"

namespace engine {

void AudioListener::OnEnable() {
  if (!mixer_) mixer_ = engine().services().Get<AudioMixer>();
  if (AudioMixer* m = mixer_.get()) m->ListenerEnabled(*this);
}

void AudioListener::OnDisable() {
  // Only the mixer already found: the services may be gone at engine teardown.
  if (AudioMixer* m = mixer_.get()) m->ListenerDisabled(*this);
}

bool AudioListener::isHeard() const {
  const AudioMixer* m = mixer_.get();
  return m && m->activeListener() == this;
}

}  // namespace engine
