/*
 * Runs a whole frame, from collecting the scene through the shadow, sky, mesh and overlay passes
 * to the final framebuffer, and reads captures back into images. Render and both captures share
 * DrawFrame and differ only in size and target, so a capture also replaces the draw list and the
 * frame statistics. Init must succeed first: ready_ guards drawing, capturing and Shutdown.
 */
#include "platform/render/Renderer.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderOverlay.h"
#include "platform/render/RenderShaders.h"

namespace engine {

namespace {
// Captures larger than this many pixels skip multisampling: at six times a
// phone screen a 4x target alone would take gigabytes.
constexpr long kMaxMultisampledPixels = 4096L * 4096L;
}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {}

Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init(std::string& error) {
  // The fullest lit variant now, so a driver that cannot take the program
  // says so at start; the others are built when a frame first needs them.
  if (!lit_.Get(ShadowTaps::Four, ReflectMode::CubeMap, error) ||
      !depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, error) ||
      !sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error))
    return false;
  // Filled by position, so the order here must match the members of SkyLocations.
  su_ = {sky_.Uniform("uInvViewProj"), sky_.Uniform("uEye"),        sky_.Uniform("uUseCube"),
         sky_.Uniform("uCube"),        sky_.Uniform("uSkyTop"),     sky_.Uniform("uSkyHorizon"),
         sky_.Uniform("uSkyGround")};
  depthMvp_ = depth_.Uniform("uLightMvp");
  glUseProgram(sky_.id());
  // glUniform1i writes to the program in use, hence the glUseProgram before it. The value stays
  // with the program, so once is enough. DrawSky binds its cube to GL_TEXTURE2, which matches only
  // while kCubeUnit is 2.
  glUniform1i(su_.cube, LitPrograms::kCubeUnit);
  glUseProgram(0);
  meshes_.Build();
  textures_.Build();
  // Tries the small map of the low preset; DrawShadowMap asks for the current preset's size when a
  // frame needs it.
  if (!shadowMap_.Ensure(QualitySettings::PresetFor(QualitySettings::kLow)->shadowMapSize)) {
    error = "the driver refuses a shadow map";
    return false;
  }
  ready_ = true;
  return true;
}

void Renderer::Shutdown() {
  if (!ready_) return;
  ready_ = false;
  lit_.Release();
  depth_.Release();
  sky_.Release();
  meshes_.Release();
  textures_.Release();
  shadowMap_.Release();
  msaa_.Release();
  capture_.Release();
}

// A size of zero, as a minimised window may report, becomes 1, so the aspect ratio in DrawFrame
// never divides by zero.
void Renderer::SetOutputSize(int w, int h) {
  outputWidth_ = w > 0 ? w : 1;
  outputHeight_ = h > 0 ? h : 1;
}

void Renderer::Render() {
  if (ready_) DrawFrame(outputWidth_, outputHeight_, 0);
}

bool Renderer::CaptureScreen(RgbaImage& out, std::string& error) {
  return CaptureView(outputWidth_, outputHeight_, out, error);
}

bool Renderer::CaptureView(int width, int height, RgbaImage& out, std::string& error) {
  if (!ready_) {
    error = "the renderer is not running";
    return false;
  }
  if (!capture_.Ensure(width, height, 0)) {
    error = "cannot make an off-screen target of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    return false;
  }
  DrawFrame(width, height, capture_.fbo());
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, capture_.fbo());
  // Rows must land without padding, because the buffer holds exactly width * 4 bytes for each. A
  // leftover alignment of 8 would pad odd widths and write past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL's rows run bottom-up; images here run top-down.
  size_t row = static_cast<size_t>(width) * 4;
  // Swaps rows from the outside in and stops at the middle: with 5 rows, 0 trades with 4 and 1
  // with 3, while row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(out.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     out.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     out.pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;  // a screenshot is opaque
  // A very large target is given back at once; a smaller one is kept for the next capture.
  if (static_cast<long>(width) * height > kMaxMultisampledPixels) capture_.Release();
  return true;
}

// Must run before the first glClear of the frame, since the scissor test and the write masks limit
// clears as well as draws.
void Renderer::ResetState() {
  // The overlay (and anything else sharing the context) may leave state
  // behind: set everything the passes rely on.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The view matrix mirrors the engine's left-handed axes into GL's, which
  // turns outward counter-clockwise faces clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
}

void Renderer::DrawFrame(int width, int height, GLuint finalFbo) {
  auto begin = std::chrono::steady_clock::now();
  stats_ = {};
  list_.Collect(engine_);
  QualitySettings* settings = QualitySettings::Of(engine_);
  const QualitySettings::Preset& preset =
      settings ? settings->preset() : *QualitySettings::PresetFor(QualitySettings::kHigh);
  ResetState();

  Mat4 lightViewProj;
  // The camera test comes first because DrawShadowMap dereferences the camera to place the map.
  bool shadows = list_.camera() && DrawShadowMap(preset, lightViewProj);

  int samples = static_cast<long>(width) * height > kMaxMultisampledPixels ? 0 : preset.msaaSamples;
  GLuint target = finalFbo;
  // If the multisampled target cannot be made, the frame is drawn straight into the final
  // framebuffer. The release also runs when multisampling is off or the image is over the pixel
  // cap, so that memory is not held unused.
  if (samples > 0 && msaa_.Ensure(width, height, samples)) target = msaa_.fbo();
  else msaa_.Release();
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  const Camera* camera = list_.camera();
  Color clear = camera ? camera->clearColor : Color::Black();
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) {
    Mat4 viewProj = camera->ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) *
                    camera->ViewMatrix();
    Vec3 eye = camera->transform().position();
    DrawSky(viewProj, eye);
    DrawMeshes(viewProj, eye, preset, shadows, lightViewProj);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  // Painted even without a camera, so the UI still shows over a black frame. It comes before the
  // resolve and so lands in the same target as the scene.
  if (overlay_) overlay_->Paint(width, height);
  if (target != finalFbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, finalFbo);
    // The scissor test clips blits too, and the overlay may have switched it on.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
  if (measureGpu_) glFinish();
  stats_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace engine
