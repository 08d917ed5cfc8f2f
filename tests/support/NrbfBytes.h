#pragma once
// Assembles MS-NRBF test streams byte by byte, straight from the format's
// record layouts (record type byte, little-endian 32-bit integers, strings
// with a 7-bit-group length prefix), independent of the engine's writer.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace testing_nrbf {

struct Bytes {
  std::vector<uint8_t> b;

  Bytes& u8(int v) { b.push_back(static_cast<uint8_t>(v)); return *this; }
  Bytes& raw(std::initializer_list<int> vs) { for (int v : vs) u8(v); return *this; }
  Bytes& i32(int32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& str(std::string_view s) {
    size_t n = s.size();
    do { u8(static_cast<int>((n & 0x7F) | (n > 0x7F ? 0x80 : 0))); n >>= 7; } while (n);
    for (char c : s) u8(static_cast<uint8_t>(c));
    return *this;
  }
  Bytes& header(int32_t root) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  Bytes& library(int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
  Bytes& string(int32_t id, std::string_view text) { return u8(6).i32(id).str(text); }
  Bytes& ref(int32_t id) { return u8(9).i32(id); }
  Bytes& null() { return u8(10); }
  Bytes& nulls(int32_t n) { return n < 256 ? u8(13).u8(n) : u8(14).i32(n); }
  Bytes& end() { return u8(11); }
  // A class record with members and types: `types` are binary type bytes,
  // the caller appends their additional infos, then `library` if any.
  Bytes& classHead(bool system, int32_t id, std::string_view name, std::initializer_list<std::string_view> members,
                   std::initializer_list<int> types) {
    u8(system ? 4 : 5).i32(id).str(name).i32(static_cast<int32_t>(members.size()));
    for (auto m : members) str(m);
    return raw(types);
  }
  Bytes& classWithId(int32_t id, int32_t metadata) { return u8(1).i32(id).i32(metadata); }
  Bytes& stringArray(int32_t id, int32_t length) { return u8(17).i32(id).i32(length); }
};

}  // namespace testing_nrbf
