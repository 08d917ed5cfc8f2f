#pragma once
// Where the mixer's decisions go. The mixer decides what plays, how far into
// each clip and how loud; a back-end turns that into sound (an SDL device)
// or into a record of it (HeadlessAudioBackend, the default). The mixer
// calls Open once, Submit once per rendered frame, and Close once.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceEvent.h"
#include "platform/core/Math.h"

namespace engine {

enum class VoiceKind {
  SourceClip,     // an AudioSource's own clip, started by Play
  SourceOneShot,  // started by AudioSource::PlayOneShot
  AtPoint,        // started by AudioMixer::PlayClipAtPoint
};

// A playing (or paused) voice as it stands at the end of this frame.
struct VoiceView {
  uint64_t id = 0;
  VoiceKind kind = VoiceKind::SourceClip;
  std::shared_ptr<const AudioClip> clip;  // never null; a back-end may keep a copy
  std::string_view source;                // object name or kOneShotAtPoint; valid during Submit only
  Vec3 position;                          // world, metres
  float spatialBlend = 0;                 // 0 plain stereo, 1 fully placed at `position`
  double time = 0;                        // seconds into the clip
  float rate = 1;                         // clip seconds per real second: pitch times time scale
  float volume = 0;                       // as VoiceEvent::volume; distance is the back-end's business
  bool loop = false;
  bool paused = false;   // by its source or by the global pause
  bool audible = false;  // heard now: see AudioMixer
};

struct MixFrame {
  uint64_t frame = 0;  // engine frame count
  double time = 0;     // scaled seconds
  bool listenerOn = false;
  Vec3 listenerPosition;  // world, metres
  Quat listenerRotation;
  bool paused = false;  // the global pause
  std::span<const VoiceEvent> events;  // since the last Submit, in the order they happened
  std::span<const VoiceView> voices;   // every voice, playing or paused
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // False, with `error` saying why, when no output can be had.
  virtual bool Open(std::string& error) = 0;
  virtual void Submit(const MixFrame& frame) = 0;
  virtual void Close() = 0;
};

}  // namespace engine
