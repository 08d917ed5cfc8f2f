#pragma once
// The recipes of the game's sound effects: each clip as samples computed
// from a few sine waves, noise and envelopes. tools/soundgen writes them as
// the WAV files in content/sounds; the game loads those files and falls
// back to computing a clip here only when its file is missing.

#include <string>
#include <vector>

namespace content {

struct SynthSound {
  std::string name;            // the clip's resource name
  std::vector<float> samples;  // mono, -1..1
};

inline constexpr int kSynthRate = 22050;  // Hz; plenty for short effects

// The clips' names, in that order, without computing any samples.
std::vector<std::string> SoundNames();
// Every clip, in a fixed order; the same samples on every call.
std::vector<SynthSound> SynthesiseSounds();

}  // namespace content
