#pragma once
// Reads RIFF/WAVE sound files into clips: 16-bit integer PCM and 32-bit float
// PCM, mono or stereo, with the plain or the extensible format header (many
// tools write the extensible one for floats). Every length the file states is
// checked against the bytes actually present before it is used, so a
// malformed or truncated file gives an error naming the problem and is never
// read past its end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

namespace engine {

// Larger files are refused rather than read: a sound effect or music loop of
// this game is a few megabytes, and a bad path must not pull in gigabytes.
inline constexpr size_t kMaxWavFileBytes = size_t{256} << 20;

// `name` becomes the clip's name and prefixes any error.
ClipResult LoadWav(std::string name, std::span<const uint8_t> bytes);
// Reads the whole file at `path`, then decodes it as LoadWav does.
ClipResult LoadWavFile(std::string name, const std::string& path);

}  // namespace engine
