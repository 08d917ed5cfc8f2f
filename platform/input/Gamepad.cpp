#include "platform/input/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Gamepad::SetConnected(bool on) {
  connected_ = on;
  if (on) return;
  // A controller pulled out mid-turn must not leave the car steering: every
  // input falls back to rest, and held buttons report going up.
  now_.fill(false);
  axes_.fill(0);
}

void Gamepad::SetAxis(GamepadAxis a, float value) {
  bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
  if (std::isnan(value)) value = 0;
  axes_[static_cast<size_t>(a)] = std::clamp(value, trigger ? 0.f : -1.f, 1.f);
}

}  // namespace engine
