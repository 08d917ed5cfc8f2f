#pragma once
// One linked GLSL program. Uniform locations are looked up once, by the
// owner, right after Build; never per frame.

#include <string>

#include "platform/render/GlApi.h"

namespace engine {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links; on failure the reason (with the driver's log) is in `error`.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
  void Release();
  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace engine
