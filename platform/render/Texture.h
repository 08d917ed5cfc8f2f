#pragma once
// Pixel resources the renderer uploads on first use: a 2D texture for
// materials and a cube map for environment reflections, registered by name
// in the engine's resources. Rows run top to bottom, 8-bit RGBA.

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// Faces in OpenGL's order: +x, -x, +y, -y, +z, -z (engine axes: right, left,
// up, down, forward, back), each size x size.
struct CubeMap {
  int size = 0;
  std::array<std::vector<uint8_t>, 6> faces;  // size * size * 4 bytes each
};

}  // namespace engine
