#pragma once
// A decoded sound: interleaved PCM samples (L, R, L, R, ... for stereo) kept
// in the format they were loaded in, 16-bit integers or 32-bit floats, so a
// clip costs no more memory than its file. Clips are immutable and shared:
// sources and the mixer hold them by shared_ptr<const AudioClip>, so a clip
// stays alive while a voice plays it even if its resource entry is replaced.
// Registered by name with resources.Add<AudioClip>(name, clip).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class SampleFormat { Int16, Float32 };

class AudioClip;

// What building or loading a clip gives: the clip, or why there is none.
struct ClipResult {
  std::shared_ptr<const AudioClip> clip;
  std::string error;  // "<name>: <what is wrong>"; empty on success
  bool ok() const { return clip != nullptr; }
};

class AudioClip {
 public:
  static constexpr int kMaxChannels = 2;          // the mixer handles mono and stereo
  static constexpr int kMaxSampleRate = 384000;   // Hz; anything higher is a broken header

  // Fail for a rate outside 1..kMaxSampleRate Hz, a channel count other than
  // 1 or 2, no samples, a count that is not whole frames, or (floats) a
  // sample that is not a finite number, which would poison the whole mix.
  static ClipResult FromInt16(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  static ClipResult FromFloat(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }  // Hz
  int channels() const { return channels_; }
  size_t frames() const { return frames_; }  // samples per channel
  double length() const { return static_cast<double>(frames_) / sampleRate_; }  // seconds
  SampleFormat format() const { return format_; }
  std::span<const int16_t> int16Samples() const { return int16_; }  // empty for float clips
  std::span<const float> floatSamples() const { return float_; }    // empty for 16-bit clips
  // One sample scaled to -1..1 whatever the format; 0 outside the clip.
  float Sample(size_t frame, int channel) const;

 private:
  AudioClip(std::string name, int sampleRate, int channels, SampleFormat format, size_t frames)
      : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), format_(format), frames_(frames) {}

  std::string name_;
  int sampleRate_;
  int channels_;
  SampleFormat format_;
  size_t frames_;
  std::vector<int16_t> int16_;
  std::vector<float> float_;
};

}  // namespace engine
