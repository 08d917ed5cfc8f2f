#pragma once
// Bounds-checked little-endian reads over a byte span for the NRBF reader.
// Every read says whether the bytes were there; nothing reads past the end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/serial/Utf8.h"

namespace engine::nrbf {

class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t pos() const { return pos_; }
  size_t left() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ == bytes_.size(); }

  bool U8(uint8_t& out) {
    if (left() < 1) return false;
    out = bytes_[pos_++];
    return true;
  }
  // Little-endian unsigned value of `size` bytes (1, 2, 4 or 8).
  bool Bits(int size, uint64_t& out) {
    if (size <= 0 || left() < static_cast<size_t>(size)) return false;
    out = 0;
    for (int i = 0; i < size; ++i) out |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += size;
    return true;
  }
  bool I32(int32_t& out) {
    uint64_t v = 0;
    if (!Bits(4, v)) return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
  }
  bool Raw(size_t n, std::string& out) {
    if (left() < n) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }
  // A length-prefixed string: its byte count in 7-bit groups, low group
  // first, at most five groups and at most 2^31 - 1, then strict UTF-8.
  bool String(std::string& out) {
    uint32_t length = 0;
    for (int group = 0;; ++group) {
      uint8_t b = 0;
      if (group == 5 || !U8(b)) return false;
      if (group == 4 && (b & 0xF8) != 0) return false;  // above 2^31 - 1
      length |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
      if ((b & 0x80) == 0) break;
    }
    return Raw(length, out) && IsStrictUtf8(out);
  }
  // One UTF-8 encoded character (the format's Char).
  bool Char(std::string& out) {
    size_t n = Utf8CharLength({reinterpret_cast<const char*>(bytes_.data() + pos_), left()});
    return n != 0 && Raw(n, out);
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace engine::nrbf
