#pragma once
// Reading back what the renderer draws. The window back-end provides one
// through engine.services().Provide<ScreenCapture>(...); headless runs have
// none, so callers check for null and report that there is no renderer.

#include <string>

#include "platform/render/RgbaImage.h"

namespace engine {

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // The current frame at the window's size: the main camera's view with the UI over it.
  virtual bool CaptureScreen(RgbaImage& out, std::string& error) = 0;
  // The same view drawn into an off-screen target of any size, in pixels.
  virtual bool CaptureView(int width, int height, RgbaImage& out, std::string& error) = 0;
};

}  // namespace engine
