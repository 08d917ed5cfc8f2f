/*
 * Converts between keys and their text names through one table, where a name's position is the
 * key's enum value.
 */
#include "platform/input/Keyboard.h"

namespace engine {

namespace {
// Keep the order of Key: "f5" stands at index 17 because Key::F5 is 17. The assert below compares
// only the lengths, so swapped names would still compile.
constexpr std::string_view kNames[] = {"escape", "up", "down", "left", "right", "space", "shift", "1", "2",
                                       "3",      "r",  "c",    "k",    "w",     "a",     "s",     "d", "f5",
                                       "e",      "f",  "g",    "h",    "i",     "j",     "l",     "q", "x", "z"};
static_assert(std::size(kNames) == static_cast<size_t>(Key::Count));
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view KeyName(Key k) {
  size_t i = static_cast<size_t>(k);
  return i < std::size(kNames) ? kNames[i] : "?";
}

}  // namespace engine
