#include "content/Sounds.h"

#include <cstdio>
#include <functional>

#include "content/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace content {

namespace {

void Register(engine::Resources& r, const std::function<void(const std::string&)>& report) {
  for (SynthSound& s : SynthesiseSounds()) {
    std::string path = SoundsFolder() + "/" + s.name + ".wav";
    engine::ClipResult loaded = engine::LoadWavFile(s.name, path);
    if (!loaded.ok()) {
      report("Sound file " + path + " not used (" + loaded.error + "); the clip '" + s.name +
             "' is synthesised instead");
      loaded = engine::AudioClip::FromFloat(s.name, kSynthRate, 1, std::move(s.samples));
    }
    if (loaded.ok()) r.Add<engine::AudioClip>(s.name, loaded.clip);
  }
}

}  // namespace

std::string SoundsFolder() { return std::string(CURB_CONTENT_DIR) + "/sounds"; }

void RegisterSounds(engine::Resources& r, engine::Log& log) {
  Register(r, [&log](const std::string& line) { log.Error(line); });
}

void RegisterSounds(engine::Resources& r) {
  Register(r, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
}

}  // namespace content
