#pragma once
// What a surface looks like: base colour, light it gives off itself, an
// optional texture resource (by name, multiplied with the colour) and how
// much of the environment it mirrors.

#include <string>

#include "platform/core/Color.h"

namespace engine {

struct Material {
  Color color = Color::White();
  // Added after lighting, so emissive parts glow in the dark; black for none.
  Color emission = Color::Black();
  std::string texture;      // a Texture resource name; empty for none
  float reflectivity = 0;   // 0 matte .. 1 mirror, of the environment only
};

}  // namespace engine
