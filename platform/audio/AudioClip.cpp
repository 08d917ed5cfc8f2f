/*
 * Builds clips from samples in memory and reads single samples back. Both factories run the same
 * layout check before they construct anything, so a clip that exists has at least one whole frame,
 * one or two channels and a rate above 0. Code that divides by these values relies on that.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

namespace engine {

namespace {

// The checks both formats share; empty when the layout is usable.
std::string LayoutError(int sampleRate, int channels, size_t samples) {
  if (sampleRate < 1 || sampleRate > AudioClip::kMaxSampleRate)
    return "sample rate " + std::to_string(sampleRate) + " Hz is outside 1.." +
           std::to_string(AudioClip::kMaxSampleRate);
  if (channels < 1 || channels > AudioClip::kMaxChannels)
    return std::to_string(channels) + " channels (only mono and stereo are supported)";
  if (samples == 0) return "no samples";
  // The channel count is at least 1 by now, so this cannot divide by zero. Seven stereo samples
  // leave a remainder of 1 and are refused.
  if (samples % static_cast<size_t>(channels) != 0)
    return std::to_string(samples) + " samples are not whole frames of " + std::to_string(channels) +
           " channels";
  return {};
}

}  // namespace

ClipResult AudioClip::FromInt16(std::string name, int sampleRate, int channels, std::vector<int16_t> samples) {
  if (std::string why = LayoutError(sampleRate, channels, samples.size()); !why.empty())
    return {nullptr, name + ": " + why};
  // Counted before the samples are moved away: 88200 stereo samples make 44100 frames.
  size_t frames = samples.size() / static_cast<size_t>(channels);
  // The constructor is private, so make_shared cannot reach it.
  std::shared_ptr<AudioClip> c(new AudioClip(std::move(name), sampleRate, channels, SampleFormat::Int16, frames));
  c->int16_ = std::move(samples);
  return {std::move(c), {}};
}

ClipResult AudioClip::FromFloat(std::string name, int sampleRate, int channels, std::vector<float> samples) {
  if (std::string why = LayoutError(sampleRate, channels, samples.size()); !why.empty())
    return {nullptr, name + ": " + why};
  // Integer samples need no such scan. The index reported counts interleaved samples, not frames.
  for (size_t i = 0; i < samples.size(); ++i)
    if (!std::isfinite(samples[i]))
      return {nullptr, name + ": sample " + std::to_string(i) + " is not a finite number"};
  size_t frames = samples.size() / static_cast<size_t>(channels);
  std::shared_ptr<AudioClip> c(new AudioClip(std::move(name), sampleRate, channels, SampleFormat::Float32, frames));
  c->float_ = std::move(samples);
  return {std::move(c), {}};
}

float AudioClip::Sample(size_t frame, int channel) const {
  // The channel test also keeps channel 1 of a mono clip from reading the next frame's sample.
  if (frame >= frames_ || channel < 0 || channel >= channels_) return 0;
  // Frame 3, channel 1 of a stereo clip is sample 3 * 2 + 1 = 7.
  size_t i = frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel);
  // 32768 rather than 32767 keeps -32768 at exactly -1 and every value in range.
  return format_ == SampleFormat::Int16 ? static_cast<float>(int16_[i]) / 32768.f : float_[i];
}

}  // namespace engine
