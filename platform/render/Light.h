#pragma once
// A directional light, shining along its object's forward (+z). Shadows can
// be switched between none and soft at run time (the settings do).

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace engine {

enum class LightType { Directional };
enum class LightShadows { None, Soft };

class Light final : public Component {
 public:
  std::string_view typeName() const override { return "Light"; }
  const FieldTable* fields() const override;

  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.8f;  // 0 no darkening .. 1 fully dark
  bool enabled = true;
};

}  // namespace engine
