#pragma once
// Key state as the game reads it: held now, and went down or up since the
// previous frame. The window feeds it from its events and the automation
// runner from `key` commands; both go through SetHeld before a frame.

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/EngineSystem.h"

namespace engine {

enum class Key {
  Escape, Up, Down, Left, Right, Space, Shift, Num1, Num2, Num3, R, C, K, W, A, S, D, F5,
  // More letters, for the player's own driving keys.
  E, F, G, H, I, J, L, Q, X, Z,
  Count
};

std::optional<Key> KeyFromName(std::string_view name);  // "escape", "up", "1", "r", ...
std::string_view KeyName(Key k);

class Keyboard : public EngineSystem {
 public:
  void SetHeld(Key k, bool held) { now_[Index(k)] = held; }
  void ReleaseAll() { now_.fill(false); }

  bool held(Key k) const { return now_[Index(k)]; }
  bool wentDown(Key k) const { return now_[Index(k)] && !before_[Index(k)]; }
  bool wentUp(Key k) const { return !now_[Index(k)] && before_[Index(k)]; }

  // The state seen by this frame becomes "before" for the next one.
  void FrameEnd() override { before_ = now_; }

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  std::array<bool, static_cast<size_t>(Key::Count)> now_{};
  std::array<bool, static_cast<size_t>(Key::Count)> before_{};
};

}  // namespace engine
