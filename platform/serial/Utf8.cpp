/*
 * Decodes one character at a time, taking its length from the lead byte, and checks a whole text
 * by stepping over characters until one fails; empty text passes.
 */
#include "platform/serial/Utf8.h"

namespace engine {

size_t Utf8CharLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = b(0);
  if (lead < 0x80) return 1;
  size_t n = 0;
  unsigned cp = 0;
  unsigned min = 0;
  if ((lead & 0xE0) == 0xC0) { n = 2; cp = lead & 0x1F; min = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { n = 3; cp = lead & 0x0F; min = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { n = 4; cp = lead & 0x07; min = 0x10000; }
  else return 0;  // a continuation byte or 0xF8..0xFF where a character starts
  if (text.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  // The bytes C1 BF decode to 0x7F, below the two-byte minimum of 0x80, so this overlong form is
  // refused although both bit patterns fit.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool IsStrictUtf8(std::string_view text) {
  while (!text.empty()) {
    size_t n = Utf8CharLength(text);
    if (n == 0) return false;
    text.remove_prefix(n);
  }
  return true;
}

}  // namespace engine
