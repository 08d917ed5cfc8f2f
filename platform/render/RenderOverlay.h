#pragma once
// Something drawn over the finished 3D frame, into the same framebuffer
// (the UI). The viewport is set to the whole target before Paint.

namespace engine {

class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  virtual void Paint(int widthPx, int heightPx) = 0;
};

}  // namespace engine
