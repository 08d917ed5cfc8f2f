/*
 * Turns a pair of GLSL sources into one linked program. Build drops the previous program first,
 * compiles each stage through Compile, links, and puts the driver's log into the error text when a
 * step fails. Each failing path leaves id() at 0.
 */
#include "platform/render/GlShader.h"

#include <vector>

namespace engine {

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& log) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char, so the text is a valid empty string even when the driver reports a
    // log length of 0.
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log = text.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlShader::~GlShader() { Release(); }

void GlShader::Release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

bool GlShader::Build(const char* name, const char* vs, const char* fs, std::string& error) {
  Release();
  std::string log;
  GLuint v = Compile(GL_VERTEX_SHADER, vs, log);
  if (!v) {
    error = std::string("vertex shader '") + name + "' does not compile: " + log;
    return false;
  }
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, log);
  if (!f) {
    // The vertex shader is not attached to a program yet, so it has to be freed here or it would
    // leak.
    glDeleteShader(v);
    error = std::string("fragment shader '") + name + "' does not compile: " + log;
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, v);
  glAttachShader(program_, f);
  glLinkProgram(program_);
  // GL only marks an attached shader for deletion; both go away with the program when Release
  // deletes it.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(program_, sizeof text, nullptr, text);
    error = std::string("shader '") + name + "' does not link: " + text;
    Release();
    return false;
  }
  return true;
}

}  // namespace engine
