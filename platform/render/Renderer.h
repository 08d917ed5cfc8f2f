#pragma once
// Draws the active scene and the surviving area from the main camera: the
// sky, every visible mesh lit by the scene's directional light with a soft
// shadow map, environment reflections and fog, then the overlay (the UI).
// An engine system: it draws in the engine's rendering step into the window
// (the default framebuffer) at the size the window reports. It also renders
// into off-screen targets of any size for screen captures.
//
// Needs a current OpenGL 3.3 core context from Init to Shutdown; the window
// back-end owns that context.

#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/GlShader.h"
#include "platform/render/GlShadowMap.h"
#include "platform/render/GlShapeMeshes.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/LitPrograms.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderList.h"
#include "platform/render/ScreenCapture.h"

namespace engine {

class Engine;
class RenderOverlay;

class Renderer final : public EngineSystem, public ScreenCapture {
 public:
  struct FrameStats {
    int draws = 0;         // meshes drawn into the view
    int shadowDraws = 0;   // meshes drawn into the shadow map
    int culled = 0;        // meshes outside the view
    double seconds = 0;    // CPU time of the last frame's drawing, including the driver's
  };

  explicit Renderer(Engine& engine);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool Init(std::string& error);
  void Shutdown();
  // The window's drawable size in pixels, which Render draws at.
  void SetOutputSize(int widthPx, int heightPx);
  int outputWidth() const { return outputWidth_; }
  int outputHeight() const { return outputHeight_; }
  void SetOverlay(RenderOverlay* overlay) { overlay_ = overlay; }
  // Waits for the GPU at the end of each frame so `seconds` includes its
  // work (benchmarks; costs a pipeline stall).
  void SetMeasureGpu(bool on) { measureGpu_ = on; }
  const FrameStats& lastFrame() const { return stats_; }

  void Render() override;
  bool CaptureScreen(RgbaImage& out, std::string& error) override;
  bool CaptureView(int width, int height, RgbaImage& out, std::string& error) override;

 private:
  void DrawFrame(int width, int height, GLuint finalFbo);
  void ResetState();
  // Returns the light's view-projection, or false when nothing casts a shadow.
  bool DrawShadowMap(const QualitySettings::Preset& preset, Mat4& lightViewProj);
  void DrawSky(const Mat4& viewProj, Vec3 eye);
  void DrawMeshes(const Mat4& viewProj, Vec3 eye, const QualitySettings::Preset& preset, bool shadows,
                  const Mat4& lightViewProj);

  Engine& engine_;
  bool ready_ = false;
  int outputWidth_ = 1280, outputHeight_ = 720;
  RenderOverlay* overlay_ = nullptr;
  bool measureGpu_ = false;
  FrameStats stats_;

  RenderList list_;
  GlShapeMeshes meshes_;
  GlTextureCache textures_;
  GlShadowMap shadowMap_;
  GlRenderTarget msaa_;     // the multisampled frame before it is resolved
  GlRenderTarget capture_;  // single-sampled target read back by captures
  LitPrograms lit_;
  GlShader depth_, sky_;
  // Uniform locations, looked up once in Init.
  struct SkyLocations {
    GLint invViewProj, eye, useCube, cube, skyTop, skyHorizon, skyGround;
  } su_{};
  GLint depthMvp_ = -1;
};

}  // namespace engine
