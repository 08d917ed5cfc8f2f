#pragma once
// The directional light's depth map, sampled with hardware depth comparison
// and linear filtering (each tap already blends four texels).

#include "platform/render/GlApi.h"

namespace engine {

class GlShadowMap {
 public:
  GlShadowMap() = default;
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  bool Ensure(int size);  // texels per side; reallocates only on a change
  void Release();
  GLuint fbo() const { return fbo_; }
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

 private:
  GLuint fbo_ = 0, texture_ = 0;
  int size_ = 0;
};

}  // namespace engine
