#pragma once
// The primary pointer (the mouse's left button, or the first finger down)
// as a held state and its movement, for what is dragged rather than pressed:
// the showroom's turntable. Movement is in screen pixels (y down) gathered
// since the previous frame. The window feeds it from its events and the
// automation runner from `drag`; UI presses go through UiPointer instead.

#include "platform/core/EngineSystem.h"

namespace engine {

class PrimaryPointer : public EngineSystem {
 public:
  void SetHeld(bool held) { held_ = held; }
  void AddMotion(float dxPixels, float dyPixels) {
    dx_ += dxPixels;
    dy_ += dyPixels;
  }

  bool held() const { return held_; }
  bool wentDown() const { return held_ && !before_; }
  float motionX() const { return dx_; }
  float motionY() const { return dy_; }

  // What this frame saw becomes the past; movement starts again from zero.
  void FrameEnd() override {
    before_ = held_;
    dx_ = dy_ = 0;
  }

 private:
  bool held_ = false;
  bool before_ = false;
  float dx_ = 0, dy_ = 0;
};

}  // namespace engine
