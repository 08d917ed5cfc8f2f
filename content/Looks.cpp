/*
 * Attaches mesh renderers to objects and paints the reflection cube map texel by texel.
 * RegisterCubeMaps stores the finished map under a fixed name, and AddMesh returns the new
 * renderer so that callers can still adjust it, for example its shadows or rotation.
 */
#include "content/Looks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/Texture.h"

namespace content::looks {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr Color kSkyTop{0.30f, 0.52f, 0.85f, 1};
constexpr Color kSkyHorizon{0.80f, 0.87f, 0.94f, 1};
constexpr Color kSkyGround{0.36f, 0.37f, 0.36f, 1};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// A city by a river at dusk seen from a bridge: sky gradient above, dark
// water below, a band of buildings and the bridge's girders on the sides.
std::shared_ptr<engine::CubeMap> MakeBridgeCubeMap() {
  constexpr int kSize = 64;
  auto cube = std::make_shared<engine::CubeMap>();
  cube->size = kSize;
  for (int f = 0; f < 6; ++f) {
    auto& px = cube->faces[static_cast<size_t>(f)];
    px.resize(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;  // v down
        Color c;
        if (f == 2) c = kSkyTop;                                   // up
        else if (f == 3) c = {0.10f, 0.16f, 0.20f, 1};             // down: water
        else {
          float height = 1 - v;  // 0 at the bottom of the face, 1 at the top
          // The roof line varies between 0.45 and 0.57 of the face height, and the face number
          // shifts the wave so the sides differ.
          float skyline = 0.45f + 0.12f * std::fabs(std::sin(u * 23.f + static_cast<float>(f) * 1.7f));
          if (height < 0.4f) c = {0.12f, 0.18f, 0.22f, 1};
          else if (height < skyline) c = {0.22f, 0.22f, 0.26f, 1};
          else {
            // Runs from 0 at the roof line to 1 at the top, blending horizon into sky. The divisor
            // is at least 0.43, so it never reaches zero.
            float t = (height - skyline) / (1 - skyline);
            c = {kSkyHorizon.r + (kSkyTop.r - kSkyHorizon.r) * t, kSkyHorizon.g + (kSkyTop.g - kSkyHorizon.g) * t,
                 kSkyHorizon.b + (kSkyTop.b - kSkyHorizon.b) * t, 1};
          }
          if (std::fmod(u * 6.f, 1.f) < 0.06f && height > 0.4f) c = {0.55f, 0.18f, 0.12f, 1};  // girders
        }
        // Four bytes per texel, rows from the top down.
        uint8_t* p = &px[(static_cast<size_t>(y) * kSize + x) * 4];
        p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = 255;
      }
  }
  return cube;
}

}  // namespace

engine::MeshRenderer& AddMesh(GameObject& o, engine::MeshShape shape, Vec3 size, const engine::Material& m,
                              Vec3 center) {
  auto& r = o.AddComponent<engine::MeshRenderer>(shape, size, m);
  r.center = center;
  return r;
}

void RegisterCubeMaps(engine::Resources& r) {
  // The faces are computed only when the lookup finds nothing under this name.
  if (!r.Load<engine::CubeMap>("Bridge cubemap")) r.Add<engine::CubeMap>("Bridge cubemap", MakeBridgeCubeMap());
}

}  // namespace content::looks
