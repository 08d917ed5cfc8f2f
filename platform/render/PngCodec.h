#pragma once
// PNG files from and to RGBA images (libpng). Failures come back as false
// with a readable reason; nothing is half-written under the final name.

#include <filesystem>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/render/RgbaImage.h"

namespace engine {

// Caps for PNG bytes from outside the game: a header announcing more is
// refused before any pixel memory is taken.
struct PngLimits {
  int maxWidth = 2048;              // pixels
  int maxHeight = 2048;             // pixels
  size_t maxChunkBytes = 1u << 20;  // the largest ancillary chunk libpng may keep
};

bool WritePng(const RgbaImage& image, const std::filesystem::path& file, std::string& error);
// Any colour type and bit depth libpng reads, converted to 8-bit RGBA.
// PNG bytes in memory, e.g. a download; any colour type and bit depth.
bool DecodePng(std::string_view bytes, RgbaImage& image, std::string& error, const PngLimits& limits = {});
bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error);

}  // namespace engine
