#pragma once
// One thing that happened to a voice: it started (from a source's main clip,
// or as a one-shot) or it stopped (asked to, its source went away, or a
// non-looping clip reached its end). The mixer hands these to its back-end
// at the end of the frame they happened in.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

enum class VoiceEventKind { Play, OneShot, Stop };

// The source name of voices started by AudioMixer::PlayClipAtPoint.
inline constexpr std::string_view kOneShotAtPoint = "one-shot at point";

struct VoiceEvent {
  VoiceEventKind kind = VoiceEventKind::Play;
  uint64_t frame = 0;  // engine frame count when it happened
  double time = 0;     // scaled seconds since start, as Time::time
  uint64_t voice = 0;  // the voice's id, unique for the mixer's life
  std::string clip;    // clip name
  std::string source;  // the source's object name, or kOneShotAtPoint
  bool atPoint = false;
  Vec3 position;     // world, metres: the point, or the source object's position
  float volume = 0;  // 0..1 after source volume, one-shot scale, mute, listener volume and listener on/off
};

}  // namespace engine
