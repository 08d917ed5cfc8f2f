/*
 * Builds the variants of the lit program on demand by putting #define lines before a shared
 * fragment body. Get picks a slot from the two enums, returns it if built, gives null if it failed
 * before, and otherwise compiles it and prepares its uniforms. Release also clears the failure
 * marks, so the next Get tries again.
 */
#include "platform/render/LitPrograms.h"

#include "platform/render/RenderShaders.h"

namespace engine {

const LitPrograms::Program* LitPrograms::Get(ShadowTaps taps, ReflectMode reflect, std::string& error) {
  const int t = static_cast<int>(taps), r = static_cast<int>(reflect);
  // Three reflect modes per tap setting: One with Sky is 1 * 3 + 1 = 4, and Four with CubeMap is
  // 8, the last slot.
  Program& p = programs_[static_cast<size_t>(t * 3 + r)];
  if (p.shader.id()) return &p;
  if (p.failed) return nullptr;
  static constexpr int kTapCount[] = {0, 1, 4};
  const std::string fragment = "#version 330 core\n#define SHADOW_TAPS " + std::to_string(kTapCount[t]) +
                               "\n#define REFLECT " + std::to_string(r) + "\n" + shaders::kLitFragmentBody;
  const std::string name = "lit (shadow taps " + std::to_string(kTapCount[t]) + ", reflect " + std::to_string(r) + ")";
  if (!p.shader.Build(name.c_str(), shaders::kLitVertex, fragment.c_str(), error)) {
    p.failed = true;
    return nullptr;
  }
  const GlShader& s = p.shader;
  // Filled by position, so this order must match the fields of Locations exactly.
  p.at = {s.Uniform("uModel"),       s.Uniform("uNormalMat"),     s.Uniform("uViewProj"),
          s.Uniform("uLightViewProj"), s.Uniform("uColor"),        s.Uniform("uEmission"),
          s.Uniform("uReflectivity"), s.Uniform("uTexture"),      s.Uniform("uLightDir"),
          s.Uniform("uLightColor"),  s.Uniform("uAmbient"),       s.Uniform("uShadows"),
          s.Uniform("uShadowStrength"), s.Uniform("uPcfOffset"),  s.Uniform("uShadowMap"),
          s.Uniform("uEye"),         s.Uniform("uCube"),          s.Uniform("uSkyTop"),
          s.Uniform("uSkyHorizon"),  s.Uniform("uSkyGround"),     s.Uniform("uFog"),
          s.Uniform("uFogColor")};
  // glUniform1i acts on the program in use, and the program keeps the values. Left at their
  // default of unit 0, samplers of different types would share a unit, which GL rejects at draw
  // time. Locations of -1 are ignored.
  glUseProgram(s.id());
  glUniform1i(p.at.texture, kTextureUnit);
  glUniform1i(p.at.shadowMap, kShadowUnit);
  glUniform1i(p.at.cube, kCubeUnit);
  glUseProgram(0);
  return &p;
}

void LitPrograms::Release() {
  for (Program& p : programs_) {
    p.shader.Release();
    p.failed = false;
  }
}

}  // namespace engine
