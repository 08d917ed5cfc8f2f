#pragma once
// GPU copies of texture and cube-map resources, uploaded on first use and
// kept for the renderer's lifetime (resources live as long as the engine).
// Also a 1x1 white texture and cube map to bind when a draw has none, so
// every sampler always has a texture of its type.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/GlApi.h"
#include "platform/render/Texture.h"

namespace engine {

class Resources;

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  void Build();
  void Release();
  // The Texture resource of that name, or 0 when there is none.
  GLuint Texture2D(const Resources& resources, const std::string& name);
  GLuint Cube(const std::shared_ptr<const CubeMap>& cube);
  GLuint white() const { return white_; }
  GLuint whiteCube() const { return whiteCube_; }

 private:
  struct CubeEntry {
    std::shared_ptr<const CubeMap> keep;  // the key stays valid while cached
    GLuint id = 0;
  };
  std::map<std::string, GLuint, std::less<>> textures_;
  std::map<const CubeMap*, CubeEntry> cubes_;
  GLuint white_ = 0, whiteCube_ = 0;
};

}  // namespace engine
