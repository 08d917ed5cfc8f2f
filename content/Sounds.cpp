/*
 * Registers a clip under each name the recipes list, from its WAV file where that loads. Names
 * whose file fails are collected and filled in afterwards from a single synthesis pass.
 */
#include "content/Sounds.h"

#include <algorithm>
#include <vector>

#include "content/ContentFolder.h"
#include "content/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace content {

std::string SoundsFolder() { return (ContentFolder() / "sounds").string(); }

void RegisterSounds(engine::Resources& r, engine::Log& log) {
  // The files first; the recipes run only when one of them is unusable.
  std::vector<std::string> missing;
  for (const std::string& name : SoundNames()) {
    std::string path = SoundsFolder() + "/" + name + ".wav";
    engine::ClipResult loaded = engine::LoadWavFile(name, path);
    if (loaded.ok()) {
      r.Add<engine::AudioClip>(name, loaded.clip);
      continue;
    }
    log.Error("Sound file " + path + " not used (" + loaded.error + "); the clip '" + name + "' is synthesised instead");
    missing.push_back(name);
  }
  if (missing.empty()) return;
  // The whole set is computed even for one missing clip: the recipes draw from one noise stream in
  // order, so a clip made alone could get different samples.
  for (SynthSound& s : SynthesiseSounds()) {
    if (std::find(missing.begin(), missing.end(), s.name) == missing.end()) continue;
    // Only the samples are moved out; the name is still needed to register the clip.
    engine::ClipResult made = engine::AudioClip::FromFloat(s.name, kSynthRate, 1, std::move(s.samples));
    if (made.ok()) r.Add<engine::AudioClip>(s.name, made.clip);
  }
}

}  // namespace content
