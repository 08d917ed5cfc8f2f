#pragma once
// PNG files from and to RGBA images (libpng). Failures come back as false
// with a readable reason; nothing is half-written under the final name.

#include <filesystem>
#include <string>

#include "platform/render/RgbaImage.h"

namespace engine {

bool WritePng(const RgbaImage& image, const std::filesystem::path& file, std::string& error);
// Any colour type and bit depth libpng reads, converted to 8-bit RGBA.
bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error);

}  // namespace engine
