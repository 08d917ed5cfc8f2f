#pragma once
// An off-screen framebuffer: 8-bit RGBA colour and a 24-bit depth buffer,
// optionally multisampled. Reallocated only when its size or sample count
// changes.

#include "platform/render/GlApi.h"

namespace engine {

class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // False when the driver refuses the size or the sample count.
  bool Ensure(int width, int height, int samples);
  void Release();
  GLuint fbo() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace engine
