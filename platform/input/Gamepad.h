#pragma once
// One game controller as the game reads it: two sticks, two triggers and the
// face, shoulder and menu buttons, held now and went down or up since the
// previous frame. The window's input layer feeds it from controller events;
// tests set it directly. Any build links it: it holds no SDL types.

#include <array>
#include <cstddef>

#include "platform/core/EngineSystem.h"

namespace engine {

enum class GamepadButton {
  A, B, X, Y,             // face buttons, by their position on the common layout
  Back, Start,            // the two menu buttons
  LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};

enum class GamepadAxis {
  LeftX, LeftY,    // -1..1; x to the right, y down (pushing forward is negative)
  RightX, RightY,  // -1..1, as the left stick
  LeftTrigger,     // 0..1, released to fully pulled
  RightTrigger,    // 0..1
  Count
};

class Gamepad : public EngineSystem {
 public:
  // A controller is plugged in; without one every axis reads 0 and no
  // button is held.
  bool connected() const { return connected_; }
  void SetConnected(bool on);

  void SetButton(GamepadButton b, bool held) { now_[Index(b)] = held; }
  // Sticks are clamped to -1..1, triggers to 0..1; NaN reads as 0.
  void SetAxis(GamepadAxis a, float value);

  bool held(GamepadButton b) const { return now_[Index(b)]; }
  bool wentDown(GamepadButton b) const { return now_[Index(b)] && !before_[Index(b)]; }
  bool wentUp(GamepadButton b) const { return !now_[Index(b)] && before_[Index(b)]; }
  float axis(GamepadAxis a) const { return axes_[static_cast<size_t>(a)]; }

  // The state seen by this frame becomes "before" for the next one.
  void FrameEnd() override { before_ = now_; }

 private:
  static size_t Index(GamepadButton b) { return static_cast<size_t>(b); }
  bool connected_ = false;
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> now_{};
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> before_{};
  std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes_{};
};

}  // namespace engine
