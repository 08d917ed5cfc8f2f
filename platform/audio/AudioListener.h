#pragma once
// The ears of the scene, normally on the main camera. Enabled means the
// listener is on; with none enabled nothing is heard. When several are
// enabled the most recently enabled one is used, so a camera switch that
// enables the new camera before disabling the old one never drops the sound.
// The global listener volume and pause belong to the AudioMixer.

#include <string_view>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  std::string_view typeName() const override { return "AudioListener"; }
  void OnEnable() override;
  void OnDisable() override;
  // True when this is the listener the mixer hears through.
  bool isHeard() const;

 private:
  Ref<AudioMixer> mixer_;
};

}  // namespace engine
