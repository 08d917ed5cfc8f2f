/*
 * Decodes into the codec's own image first, then moves the pixels across, so a large image is not
 * copied.
 */
#include "platform/web/PngTexture.h"

namespace engine {

std::optional<Texture> DecodePngTexture(std::string_view bytes, std::string& error, PngLimits limits) {
  RgbaImage image;
  if (!DecodePng(bytes, image, error, limits)) return std::nullopt;
  Texture texture;
  texture.width = image.width;
  texture.height = image.height;
  texture.rgba = std::move(image.pixels);
  return texture;
}

}  // namespace engine
