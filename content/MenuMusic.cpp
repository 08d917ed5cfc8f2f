#include "content/MenuMusic.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"

namespace content {

void RegisterMenuMusic(engine::Resources& r) {
  r.AddLazy<engine::AudioClip>(std::string(kMenuMusicClip), []() -> std::shared_ptr<const engine::AudioClip> {
    constexpr int kRate = 22050;  // samples per second
    constexpr double kSeconds = 4;
    constexpr double kTau = 6.283185307179586;
    std::vector<float> samples(static_cast<size_t>(kSeconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      double root = t < kSeconds / 2 ? 220.0 : 196.0;  // A3, then G3, in hertz
      // A major triad on the root; fades of a quarter second at both ends.
      double v = std::sin(kTau * root * t) + 0.6 * std::sin(kTau * root * 1.25 * t) +
                 0.5 * std::sin(kTau * root * 1.5 * t);
      samples[i] = static_cast<float>(0.2 * v * std::min(1.0, std::min(t, kSeconds - t) * 4));
    }
    auto made = engine::AudioClip::FromFloat(std::string(kMenuMusicClip), kRate, 1, std::move(samples));
    return made.ok() ? made.clip : nullptr;
  });
}

}  // namespace content
