#pragma once
// Builds WAV files byte by byte for the loader tests, so each malformed case
// is a small, visible change to a good file.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void Set32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

struct Chunk {
  std::string id;  // four characters
  Bytes body;
};

// "fmt " body; blockAlign 0 means the correct one.
inline Chunk Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t blockAlign = 0) {
  if (blockAlign == 0) blockAlign = static_cast<uint16_t>(channels * bits / 8);
  Bytes b;
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * blockAlign);
  Put16(b, blockAlign);
  Put16(b, bits);
  return {"fmt ", b};
}

// The extensible header, naming `subTag` (1 integer PCM, 3 float) by its GUID.
inline Chunk FmtExtensible(uint16_t subTag, uint16_t channels, uint32_t rate, uint16_t bits) {
  Chunk c = Fmt(0xFFFE, channels, rate, bits);
  Put16(c.body, 22);    // extension size
  Put16(c.body, bits);  // valid bits
  Put32(c.body, channels == 2 ? 3u : 4u);  // speaker mask: front L+R, or centre
  Put16(c.body, subTag);
  const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  c.body.insert(c.body.end(), tail, tail + 14);
  return c;
}

inline Chunk Pcm16(const std::vector<int16_t>& s) {
  Bytes b;
  for (int16_t v : s) Put16(b, static_cast<uint16_t>(v));
  return {"data", b};
}

inline Chunk Float32(const std::vector<float>& s) {
  Bytes b;
  for (float v : s) Put32(b, std::bit_cast<uint32_t>(v));
  return {"data", b};
}

// RIFF/WAVE with the chunks in order, each padded to an even size.
inline Bytes Wav(const std::vector<Chunk>& chunks) {
  Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const Chunk& c : chunks) {
    b.insert(b.end(), c.id.begin(), c.id.end());
    Put32(b, static_cast<uint32_t>(c.body.size()));
    b.insert(b.end(), c.body.begin(), c.body.end());
    if (c.body.size() % 2) b.push_back(0);
  }
  Set32(b, 4, static_cast<uint32_t>(b.size() - 8));
  return b;
}

}  // namespace testing_support
