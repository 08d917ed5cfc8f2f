// Renderer passes: the light's shadow map, the sky and the lit meshes.

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {

// The six planes of a view-projection's clip volume (Gribb and Hartmann),
// each as a normal (x, y, z) and offset w; inside when dot >= 0.
struct Frustum {
  Vec4 planes[6];
  // A point is inside when -w <= x, y, z <= w in clip space. Each half of that is a sum or
  // difference of matrix rows: x >= -w becomes (row 3 + row 0) dot (p, 1) >= 0. The planes are
  // left unnormalised.
  explicit Frustum(const Mat4& m) {
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b, float s) { return Vec4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w}; };
    planes[0] = add(r3, r0, 1), planes[1] = add(r3, r0, -1);
    planes[2] = add(r3, r1, 1), planes[3] = add(r3, r1, -1);
    planes[4] = add(r3, r2, 1), planes[5] = add(r3, r2, -1);
  }
  // Scales the radius by the normal's length instead of normalising the plane. For plane (2, 0, 0,
  // 4) and radius 1 the limit is -2: a centre at x = -3.5 gives -3 and is rejected, x = -2.5 gives
  // -1 and stays. A sphere just outside a corner can still pass, which costs a draw but never
  // drops a visible mesh.
  bool Sees(Vec3 c, float radius) const {
    for (const Vec4& p : planes) {
      float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius * len) return false;
    }
    return true;
  }
};

void SetColor(GLint loc, Color c) { glUniform3f(loc, c.r, c.g, c.b); }

const RenderEnvironment& DefaultEnvironment() {
  static const RenderEnvironment kDefault;  // read-only defaults for scenes without one
  return kDefault;
}

}  // namespace

// On false lightViewProj is left untouched and DrawMeshes picks a variant without shadow lookups.
// On true the shadow framebuffer and its viewport are still bound, so the caller must set its own
// before drawing.
bool Renderer::DrawShadowMap(const QualitySettings::Preset& preset, Mat4& lightViewProj) {
  const Light* light = list_.light();
  if (!light || light->shadows == LightShadows::None || light->shadowStrength <= 0) return false;
  if (!shadowMap_.Ensure(preset.shadowMapSize)) return false;
  const Transform& cam = list_.camera()->transform();
  // Half the side of the covered square: a shadowDistance of 50 gives r = 25, a 50 m square
  // centred 25 m ahead of the camera.
  float r = preset.shadowDistance * 0.5f;
  // The square the map covers sits ahead of the camera, where the eye looks.
  Vec3 focus = cam.position() + cam.forward() * r;
  // Viewed from the origin, since only the rotation of a directional light matters; where its
  // object stands has no effect.
  Mat4 lightView = Mat4::View(Vec3{}, light->transform().rotation());
  Vec3 p = lightView.TransformPoint(focus);
  // Moving the square in whole texels keeps shadow edges from crawling as
  // the camera moves.
  float texel = 2 * r / static_cast<float>(shadowMap_.size());
  // With 50 m over 2048 texels a texel is about 0.0244 m, so x = 10.03 snaps down to texel 410,
  // about 10.01. Depth needs no snapping, as it does not move the texel grid.
  p.x = std::floor(p.x / texel) * texel;
  p.y = std::floor(p.y / texel) * texel;
  constexpr float kDepthRange = 150;  // metres each side of the focus along the light
  // The view looks along negative z, so the focus lies at distance -p.z. For p.z = -20 the range
  // runs from -130 to 170, which keeps casters well behind the focus.
  lightViewProj = Mat4::Ortho(p.x - r, p.x + r, p.y - r, p.y + r, -p.z - kDepthRange, -p.z + kDepthRange) * lightView;
  Frustum frustum(lightViewProj);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.fbo());
  glViewport(0, 0, shadowMap_.size(), shadowMap_.size());
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depth_.id());
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep slopes, so that lit surfaces do not
  // shadow themselves.
  glPolygonOffset(1.5f, 2.f);
  glDisable(GL_CULL_FACE);  // thin shapes (planes, kerbs) cast from either side
  MeshShape bound = MeshShape::Box;
  bool anyBound = false;
  for (const DrawItem& d : list_.items()) {
    if (!d.mesh->castShadows || !frustum.Sees(d.centre, d.radius)) continue;
    // The items are sorted by shape, so each shape is bound once per run. anyBound forces the
    // first bind, because `bound` starts at Box with nothing bound yet.
    if (!anyBound || d.mesh->shape != bound) {
      glBindVertexArray(meshes_[d.mesh->shape].vao);
      bound = d.mesh->shape;
      anyBound = true;
    }
    Mat4 mvp = lightViewProj * d.model;
    glUniformMatrix4fv(depthMvp_, 1, GL_FALSE, mvp.m);
    glDrawElements(GL_TRIANGLES, meshes_[d.mesh->shape].indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.shadowDraws;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  return true;
}

// Must run after the clear and before the meshes: it covers every pixel without testing depth and
// leaves the cleared depth as it was, so any mesh then draws over it.
void Renderer::DrawSky(const Mat4& viewProj, Vec3 eye) {
  const RenderEnvironment& env = list_.environment() ? *list_.environment() : DefaultEnvironment();
  GLuint cube = textures_.Cube(env.skyCubeMap);
  glUseProgram(sky_.id());
  // The shader uses the inverse to turn a screen position on the far plane into a world point,
  // then subtracts the eye to get the viewing direction.
  Mat4 inv = viewProj.Inverse();
  glUniformMatrix4fv(su_.invViewProj, 1, GL_FALSE, inv.m);
  glUniform3f(su_.eye, eye.x, eye.y, eye.z);
  glUniform1i(su_.useCube, cube ? 1 : 0);
  SetColor(su_.skyTop, env.skyTop);
  SetColor(su_.skyHorizon, env.skyHorizon);
  SetColor(su_.skyGround, env.skyGround);
  glActiveTexture(GL_TEXTURE2);
  // The shader declares the cube sampler even when uUseCube is 0, so a plain white cube keeps a
  // valid texture on the unit.
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube ? cube : textures_.whiteCube());
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // The triangle's corners come from gl_VertexID, but a core context still needs a vertex array
  // bound to draw.
  glBindVertexArray(meshes_.emptyVao());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

void Renderer::DrawMeshes(const Mat4& viewProj, Vec3 eye, const QualitySettings::Preset& preset, bool shadows,
                          const Mat4& lightViewProj) {
  const RenderEnvironment& env = list_.environment() ? *list_.environment() : DefaultEnvironment();
  const Light* light = list_.light();
  // Reflections: the quality preset can switch them off; a cube-map source
  // without a cube map means none.
  GLuint cube = 0;
  ReflectMode reflect = ReflectMode::None;
  if (preset.reflections && env.reflectionIntensity > 0) {
    if (env.reflectionSource == ReflectionSource::Sky) reflect = ReflectMode::Sky;
    else if ((cube = textures_.Cube(env.cubeMap)) != 0) reflect = ReflectMode::CubeMap;
  }
  // The low preset's radius 0 takes one tap and the high preset's 1 takes four; without a shadow
  // map the variant has no lookups at all.
  ShadowTaps taps = !shadows ? ShadowTaps::None : preset.pcfRadius > 0 ? ShadowTaps::Four : ShadowTaps::One;
  std::string error;
  const LitPrograms::Program* program = lit_.Get(taps, reflect, error);
  if (!program) {
    if (!error.empty()) engine_.log().Error("Meshes are not drawn: " + error);
    return;
  }
  const LitPrograms::Locations& lu = program->at;
  glUseProgram(program->shader.id());
  glUniformMatrix4fv(lu.viewProj, 1, GL_FALSE, viewProj.m);
  glUniformMatrix4fv(lu.lightViewProj, 1, GL_FALSE, lightViewProj.m);
  glUniform3f(lu.eye, eye.x, eye.y, eye.z);
  Vec3 dir = light ? light->transform().forward() : Vec3{0, -1, 0};
  glUniform3f(lu.lightDir, dir.x, dir.y, dir.z);
  Color lc = light ? light->color : Color::Black();
  // Without a light its colour is black, so only ambient light, reflections, emission and fog
  // shape the surface, and the fallback direction has no visible effect.
  float li = light ? light->intensity : 0;
  glUniform3f(lu.lightColor, lc.r * li, lc.g * li, lc.b * li);
  glUniform3f(lu.ambient, env.ambient.r, env.ambient.g, env.ambient.b);
  glUniform1f(lu.shadowStrength, light ? light->shadowStrength : 0);
  // The soft taps sit (2r - 1) / 2 texels off centre: for r = 1 a tent over 3x3 texels.
  glUniform1f(lu.pcfOffset, (static_cast<float>(preset.pcfRadius) - 0.5f) / static_cast<float>(shadowMap_.size()));
  SetColor(lu.skyTop, env.skyTop);
  SetColor(lu.skyHorizon, env.skyHorizon);
  SetColor(lu.skyGround, env.skyGround);
  glUniform3f(lu.fog, env.fogStart, env.fogEnd, env.fog ? 1.f : 0.f);
  SetColor(lu.fogColor, env.fogColor);
  glActiveTexture(GL_TEXTURE0 + LitPrograms::kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
  glActiveTexture(GL_TEXTURE0 + LitPrograms::kCubeUnit);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube ? cube : textures_.whiteCube());
  // This unit is selected last because the loop below binds material textures to whichever unit is
  // active.
  glActiveTexture(GL_TEXTURE0 + LitPrograms::kTextureUnit);
  GLuint boundTexture = textures_.white();
  glBindTexture(GL_TEXTURE_2D, boundTexture);

  Frustum frustum(viewProj);
  bool anyBound = false;
  MeshShape bound = MeshShape::Box;
  for (const DrawItem& d : list_.items()) {
    if (!frustum.Sees(d.centre, d.radius)) {
      ++stats_.culled;
      continue;
    }
    const Material& m = d.mesh->material;
    const GlShapeMeshes::Mesh& mesh = meshes_[d.mesh->shape];
    if (!anyBound || d.mesh->shape != bound) {
      glBindVertexArray(mesh.vao);
      // Open shapes can be seen from behind, so they are drawn without culling, and the fragment
      // shader flips the normal on back faces.
      if (mesh.closed) glEnable(GL_CULL_FACE);
      else glDisable(GL_CULL_FACE);
      bound = d.mesh->shape;
      anyBound = true;
    }
    GLuint tex = m.texture.empty() ? 0 : textures_.Texture2D(engine_.resources(), m.texture);
    // White multiplies to no change, so a mesh without a usable texture shows its plain material
    // colour.
    if (!tex) tex = textures_.white();
    if (tex != boundTexture) glBindTexture(GL_TEXTURE_2D, boundTexture = tex);
    float normal[9];
    d.model.NormalMatrix(normal);
    glUniformMatrix4fv(lu.model, 1, GL_FALSE, d.model.m);
    glUniformMatrix3fv(lu.normalMat, 1, GL_FALSE, normal);
    glUniform4f(lu.color, m.color.r, m.color.g, m.color.b, m.color.a);
    SetColor(lu.emission, m.emission);
    // The scene's intensity scales each material: 0.5 at intensity 0.8 gives 0.4, and a product of
    // 0 makes the shader skip the reflection.
    glUniform1f(lu.reflectivity, m.reflectivity * env.reflectionIntensity);
    glUniform1i(lu.shadows, d.mesh->receiveShadows ? 1 : 0);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.draws;
  }
}

}  // namespace engine
