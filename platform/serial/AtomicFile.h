#pragma once
// Replaces a file's contents so that a crash or power loss at any moment
// leaves either the old file or the whole new one, never a part: the bytes
// go to a new temporary file in the same folder, are flushed to the disk
// (fsync), and the temporary file is renamed over the target, then the
// folder itself is flushed so the rename survives too.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Returns an empty text on success, else what failed (the old file, if any,
// is then untouched and no temporary file is left behind).
std::string ReplaceFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace engine
