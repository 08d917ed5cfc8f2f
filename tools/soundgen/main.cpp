// Writes the game's sound effects as 16-bit mono WAV files:
//   curbster-soundgen OUTPUT_FOLDER
// One file per clip, named after it ("ClickSound.wav", ...). The output is
// the same on every run, so the files in content/sounds can be checked
// against a fresh run.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/SoundSynth.h"

namespace {

void Put16(std::vector<char>& b, uint16_t v) {
  b.push_back(static_cast<char>(v & 0xff));
  b.push_back(static_cast<char>(v >> 8));
}
void Put32(std::vector<char>& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v & 0xffff));
  Put16(b, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

std::vector<char> Wav(const std::vector<float>& samples, int rate) {
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  std::vector<char> b;
  PutTag(b, "RIFF");
  Put32(b, 36 + data);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // integer PCM
  Put16(b, 1);  // mono
  Put32(b, static_cast<uint32_t>(rate));
  Put32(b, static_cast<uint32_t>(rate) * 2);  // bytes per second
  Put16(b, 2);                                // bytes per frame
  Put16(b, 16);                               // bits per sample
  PutTag(b, "data");
  Put32(b, data);
  for (float s : samples) Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.f))));
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const content::SynthSound& s : content::SynthesiseSounds()) {
    std::filesystem::path file = dir / (s.name + ".wav");
    std::vector<char> bytes = Wav(s.samples, content::kSynthRate);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("%s\n", file.string().c_str());
  }
  return 0;
}
