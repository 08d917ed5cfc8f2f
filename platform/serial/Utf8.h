#pragma once
// Strict UTF-8 checks for text read from outside: no overlong forms, no
// surrogate code points (U+D800..U+DFFF), nothing above U+10FFFF, no stray
// continuation bytes.

#include <cstddef>
#include <string_view>

namespace engine {

// Length in bytes of the well-formed character at the start of `text`, or 0
// when it does not start with one.
size_t Utf8CharLength(std::string_view text);
bool IsStrictUtf8(std::string_view text);

}  // namespace engine
