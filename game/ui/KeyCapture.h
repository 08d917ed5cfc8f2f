#pragma once
// A control that takes the next key or controller button for itself, such
// as a binding row waiting for its new key. While one waits, the menus' back
// key leaves the screen alone: that press belongs to the control.

namespace game {

class KeyCapture {
 public:
  virtual bool capturingKeys() const = 0;

 protected:
  ~KeyCapture() = default;
};

}  // namespace game
