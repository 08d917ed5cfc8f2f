#pragma once
// How a scene's surroundings look: the sky gradient, the ambient light, fog
// and where reflections come from. One per scene, on any object; the
// renderer uses the first it finds in the active scene, else the defaults.

#include <memory>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/render/Texture.h"

namespace engine {

class Engine;

// Sky: reflections show the sky gradient. CubeMap: they show `cubeMap`, and
// with no cube map there is no environment reflection at all.
enum class ReflectionSource { Sky, CubeMap };

class RenderEnvironment final : public Component {
 public:
  std::string_view typeName() const override { return "RenderEnvironment"; }
  const FieldTable* fields() const override;

  Color skyTop{0.33f, 0.55f, 0.86f, 1};
  Color skyHorizon{0.78f, 0.86f, 0.93f, 1};
  Color skyGround{0.42f, 0.42f, 0.40f, 1};
  // When set, the sky behind the scene is this cube map instead of the gradient.
  std::shared_ptr<const CubeMap> skyCubeMap;
  Color ambient{0.38f, 0.40f, 0.45f, 1};  // added to every lit surface
  bool fog = false;
  Color fogColor{0.78f, 0.86f, 0.93f, 1};
  float fogStart = 60;   // metres from the eye where fog begins
  float fogEnd = 300;    // metres where it is complete
  ReflectionSource reflectionSource = ReflectionSource::Sky;
  std::shared_ptr<const CubeMap> cubeMap;  // for ReflectionSource::CubeMap
  float reflectionIntensity = 1;

  // The first environment in the active scene, then in the surviving area; null when none.
  static RenderEnvironment* Find(const Engine& engine);
};

}  // namespace engine
