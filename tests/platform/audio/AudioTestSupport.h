#pragma once
// A headless engine with an AudioMixer registered the way the application
// does it, recording into a HeadlessAudioBackend the test can read.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "tests/support/SceneFixture.h"

namespace testing_support {

// A silent mono clip of about `seconds`; 1000 Hz is plenty to time playback
// against 60 Hz frames and keeps the clips tiny.
inline std::shared_ptr<const engine::AudioClip> SilentClip(const std::string& name, double seconds) {
  constexpr int kRate = 1000;
  auto frames = static_cast<size_t>(seconds * kRate + 0.5);
  return engine::AudioClip::FromInt16(name, kRate, 1, std::vector<int16_t>(frames, 0)).clip;
}

struct AudioFixture : SceneFixture {
  std::unique_ptr<engine::HeadlessAudioBackend> owned = std::make_unique<engine::HeadlessAudioBackend>();
  engine::HeadlessAudioBackend& rec = *owned;
  engine::AudioMixer mixer{engine, std::move(owned)};

  AudioFixture() {
    engine.services().Provide<engine::AudioMixer>(&mixer);
    engine.AddSystem(&mixer);
  }
  // The mixer goes before the engine here, the reverse of the application's
  // order; sources torn down with the scene must then find it gone, not dangle.
  ~AudioFixture() {
    engine.RemoveSystem(&mixer);
    engine.services().Provide<engine::AudioMixer>(nullptr);
  }

  std::vector<engine::VoiceEvent> Events(engine::VoiceEventKind kind, std::string_view clip = {}) const {
    std::vector<engine::VoiceEvent> out;
    for (const auto& e : rec.events())
      if (e.kind == kind && (clip.empty() || e.clip == clip)) out.push_back(e);
    return out;
  }
  const engine::AudibleVoice* Audible(std::string_view clip) const {
    for (const auto& a : rec.audibleNow())
      if (a.clip == clip) return &a;
    return nullptr;
  }
};

}  // namespace testing_support
