#pragma once
// The window's last size, kept in a small text file in the player's data
// folder ("1280 720"). A missing file reads as no saved size, so the window
// opens at its default; an unreadable or implausible one does too, and says
// what was wrong with it so the window can log it and write a good one.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct WindowSize {
  int width = 0;   // pixels
  int height = 0;  // pixels
  static constexpr int kMin = 320;
  static constexpr int kMax = 16384;
  bool plausible() const { return width >= kMin && height >= kMin && width <= kMax && height <= kMax; }
  bool operator==(const WindowSize&) const = default;
};

// `problem` (when given) is set only when the file exists but holds no
// plausible size.
std::optional<WindowSize> LoadWindowSize(const std::filesystem::path& file, std::string* problem = nullptr);
bool SaveWindowSize(const std::filesystem::path& file, WindowSize size);

// The size shrunk, side by side, to fit `area` (the screen's usable part),
// but never below kMin.
WindowSize FitWindowSize(WindowSize wanted, WindowSize area);

}  // namespace engine
