#pragma once
// The lit mesh program in the variants the quality presets and the scene
// ask for: how many shadow-map taps (none, one, four) and which
// environment reflection (none, sky, cube map). Each variant is compiled
// on first use and kept; a variant leaves out the code of what it does
// not do, which the software rasteriser would otherwise run for nothing.
//
// Needs the GL context current from first Get to Release.

#include <array>
#include <string>

#include "platform/render/GlShader.h"

namespace engine {

enum class ShadowTaps { None, One, Four };
enum class ReflectMode { None, Sky, CubeMap };

class LitPrograms {
 public:
  // Uniform locations of one variant; -1 where the variant has no such uniform.
  struct Locations {
    GLint model, normalMat, viewProj, lightViewProj, color, emission, reflectivity, texture, lightDir, lightColor,
        ambient, shadows, shadowStrength, pcfOffset, shadowMap, eye, cube, skyTop, skyHorizon, skyGround, fog,
        fogColor;
  };
  struct Program {
    GlShader shader;
    Locations at{};
    bool failed = false;  // the driver refused it; not tried again
  };
  // Fixed texture units the variants sample from.
  static constexpr int kTextureUnit = 0, kShadowUnit = 1, kCubeUnit = 2;

  // The variant, built now if it is the first call for it. Null when it
  // does not compile: the reason is in `error` on the call that tried, and
  // later calls leave `error` alone rather than repeat it every frame.
  const Program* Get(ShadowTaps taps, ReflectMode reflect, std::string& error);
  void Release();

 private:
  static constexpr size_t kVariants = 9;
  std::array<Program, kVariants> programs_;
};

}  // namespace engine
