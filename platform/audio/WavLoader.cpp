#include "platform/audio/WavLoader.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagExtensible = 0xFFFE;

// The extensible header names its real format by a GUID whose first two
// bytes are the plain format tag; the other fourteen are always these.
constexpr uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// WAV is little-endian; bytes are assembled explicitly so this holds on any host.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// A chunk id for messages; bytes that are not printable show as '?'.
std::string IdText(const uint8_t* p) {
  std::string s(4, '?');
  for (int i = 0; i < 4; ++i)
    if (p[i] >= 0x20 && p[i] < 0x7F) s[static_cast<size_t>(i)] = static_cast<char>(p[i]);
  return s;
}

std::string N(uint64_t v) { return std::to_string(v); }

struct Format {
  uint16_t tag = 0;  // after resolving the extensible header
  uint16_t channels = 0;
  uint32_t sampleRate = 0;  // Hz
  uint16_t blockAlign = 0;  // bytes per frame
  uint16_t bits = 0;        // per sample
};

// Empty on success, else what is wrong with the "fmt " chunk.
std::string ParseFormat(std::span<const uint8_t> c, Format& f) {
  if (c.size() < 16) return "format chunk too short (" + N(c.size()) + " bytes, need 16)";
  const uint8_t* p = c.data();
  f.tag = U16(p);
  f.channels = U16(p + 2);
  f.sampleRate = U32(p + 4);
  // p + 8 is the byte rate: derived from the rest and not needed for decoding.
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.tag == kTagExtensible) {
    if (c.size() < 40) return "extensible format chunk too short (" + N(c.size()) + " bytes, need 40)";
    if (std::memcmp(p + 26, kSubFormatTail, sizeof kSubFormatTail) != 0) return "unknown extensible sub-format";
    f.tag = U16(p + 24);
  }
  if (f.tag == kTagPcm && f.bits != 16)
    return N(f.bits) + "-bit integer PCM is not supported (only 16-bit integer and 32-bit float)";
  if (f.tag == kTagFloat && f.bits != 32)
    return N(f.bits) + "-bit float PCM is not supported (only 16-bit integer and 32-bit float)";
  if (f.tag != kTagPcm && f.tag != kTagFloat) {
    char tag[8];
    std::snprintf(tag, sizeof tag, "0x%04X", f.tag);
    return std::string("format tag ") + tag + " is not PCM (compressed WAV is not supported)";
  }
  if (f.channels < 1 || f.channels > AudioClip::kMaxChannels)
    return N(f.channels) + " channels (only mono and stereo are supported)";
  if (f.sampleRate < 1 || f.sampleRate > static_cast<uint32_t>(AudioClip::kMaxSampleRate))
    return "sample rate " + N(f.sampleRate) + " Hz is outside 1.." + N(AudioClip::kMaxSampleRate);
  // Decoding steps through the data by frames, so this must be exact.
  if (f.blockAlign != f.channels * (f.bits / 8))
    return "block align " + N(f.blockAlign) + " does not match " + N(f.channels) + " channels of " + N(f.bits) +
           " bits";
  return {};
}

ClipResult Fail(const std::string& name, const std::string& why) { return {nullptr, name + ": " + why}; }

}  // namespace

ClipResult LoadWav(std::string name, std::span<const uint8_t> b) {
  if (b.size() < 12) return Fail(name, "too short for a WAV header (" + N(b.size()) + " bytes, need 12)");
  if (std::memcmp(b.data(), "RIFF", 4) != 0) return Fail(name, "not a RIFF file");
  if (std::memcmp(b.data() + 8, "WAVE", 4) != 0) return Fail(name, "RIFF file is not WAVE");
  const uint64_t riffEnd = 8 + uint64_t{U32(b.data() + 4)};
  if (riffEnd < 12) return Fail(name, "RIFF size " + N(riffEnd - 8) + " is smaller than its own header");
  // One byte of slack: some writers count the pad byte of an odd final chunk
  // without writing it.
  if (riffEnd > b.size() + 1)
    return Fail(name, "truncated: the header says " + N(riffEnd) + " bytes, the file has " + N(b.size()));
  // Bytes after the RIFF body are not part of the file's contents.
  const size_t end = riffEnd < b.size() ? static_cast<size_t>(riffEnd) : b.size();

  std::optional<Format> format;
  std::optional<std::span<const uint8_t>> data;
  size_t pos = 12;
  while (pos < end) {
    if (end - pos < 8) return Fail(name, "truncated: chunk header at byte " + N(pos) + " is cut off");
    const uint8_t* head = b.data() + pos;
    const uint32_t size = U32(head + 4);
    const size_t body = pos + 8;
    if (size > end - body)
      return Fail(name, "truncated: chunk '" + IdText(head) + "' at byte " + N(pos) + " claims " + N(size) +
                            " bytes, only " + N(end - body) + " remain");
    std::span<const uint8_t> chunk = b.subspan(body, size);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      if (format) return Fail(name, "more than one format chunk");
      Format f;
      if (std::string why = ParseFormat(chunk, f); !why.empty()) return Fail(name, why);
      format = f;
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (data) return Fail(name, "more than one data chunk");
      data = chunk;
    }
    // Other chunks (LIST, cue, fact, ...) are skipped. Chunks are padded to
    // even sizes; `size <= end - body` keeps this from overflowing.
    pos = body + size + (size & 1u);
  }
  if (!format) return Fail(name, "no format chunk");
  if (!data) return Fail(name, "no data chunk");
  const Format& f = *format;
  if (data->size() % f.blockAlign != 0)
    return Fail(name, "data is not whole frames (" + N(data->size()) + " bytes, frames are " + N(f.blockAlign) +
                          " bytes)");

  const size_t bytesPerSample = f.bits / 8u;
  const size_t count = data->size() / bytesPerSample;
  const uint8_t* p = data->data();
  if (f.tag == kTagPcm) {
    std::vector<int16_t> s(count);
    for (size_t i = 0; i < count; ++i) s[i] = static_cast<int16_t>(U16(p + 2 * i));
    return AudioClip::FromInt16(std::move(name), static_cast<int>(f.sampleRate), f.channels, std::move(s));
  }
  std::vector<float> s(count);
  for (size_t i = 0; i < count; ++i) s[i] = std::bit_cast<float>(U32(p + 4 * i));
  return AudioClip::FromFloat(std::move(name), static_cast<int>(f.sampleRate), f.channels, std::move(s));
}

ClipResult LoadWavFile(std::string name, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return Fail(name, "cannot open " + path + ": " + std::strerror(errno));
  std::vector<uint8_t> bytes;
  std::string why;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    why = "cannot read " + path + ": " + std::strerror(errno);
  } else if (static_cast<unsigned long>(size) > kMaxWavFileBytes) {
    why = path + " is " + N(static_cast<uint64_t>(size)) + " bytes, more than the " + N(kMaxWavFileBytes) +
          " a sound may have";
  } else {
    bytes.resize(static_cast<size_t>(size));
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
      why = "cannot read " + path + ": " + (std::ferror(file) ? std::strerror(errno) : "file shrank while reading");
  }
  std::fclose(file);
  if (!why.empty()) return Fail(name, why);
  return LoadWav(std::move(name), bytes);
}

}  // namespace engine
