#pragma once
// The window's last size, kept in a small text file in the player's data
// folder ("1280 720"). A missing, unreadable or implausible file reads as
// no saved size, so the window opens at its default.

#include <filesystem>
#include <optional>

namespace engine {

struct WindowSize {
  int width = 0;   // pixels
  int height = 0;  // pixels
  static constexpr int kMin = 320;
  static constexpr int kMax = 16384;
  bool plausible() const { return width >= kMin && height >= kMin && width <= kMax && height <= kMax; }
};

std::optional<WindowSize> LoadWindowSize(const std::filesystem::path& file);
bool SaveWindowSize(const std::filesystem::path& file, WindowSize size);

}  // namespace engine
