#pragma once
// What runs around each engine frame when the game has a window: its events
// before the frame, showing the drawn frame after it. Headless runs have none.

namespace curbster {

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  virtual void BeforeFrame() = 0;
  virtual void AfterFrame() = 0;
};

}  // namespace curbster
