#pragma once
// Downloaded PNG bytes to a texture, within the caps of engine::PngLimits
// (platform/render/PngCodec.h).

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/PngCodec.h"
#include "platform/render/Texture.h"

namespace engine {

// 8-bit RGBA rows from the top; none with `error` set when the bytes are not
// a whole PNG within the caps.
std::optional<Texture> DecodePngTexture(std::string_view bytes, std::string& error, PngLimits limits = {});

}  // namespace engine
