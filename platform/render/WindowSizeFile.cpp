/*
 * Loads and saves a window size as two numbers in a text file, refusing implausible ones both
 * ways, and fits a size to a screen area.
 */
#include "platform/render/WindowSizeFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace engine {

std::optional<WindowSize> LoadWindowSize(const std::filesystem::path& file, std::string* problem) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  // A few bytes are enough for "WIDTH HEIGHT"; a huge file is not read whole.
  constexpr std::size_t kMaxBytes = 64;
  // One byte more than the limit is requested, so 65 bytes read means that the file is too long.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  std::istringstream words(text);
  WindowSize s;
  std::string rest;
  // Anything after the second number, as in "1280 720 x", spoils the file; trailing white space
  // does not.
  if (text.size() <= kMaxBytes && words >> s.width >> s.height && !(words >> rest) && s.plausible()) return s;
  if (problem) {
    std::string shown = text.substr(0, 24);
    std::replace_if(shown.begin(), shown.end(), [](char c) { return c < ' ' || c > '~'; }, '?');
    *problem = "holds \"" + shown + (text.size() > 24 ? "...\"" : "\"") + ", not a width and a height from " +
               std::to_string(WindowSize::kMin) + " to " + std::to_string(WindowSize::kMax) + " pixels";
  }
  return std::nullopt;
}

bool SaveWindowSize(const std::filesystem::path& file, WindowSize size) {
  if (!size.plausible() || file.empty()) return false;
  std::filesystem::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::trunc);
    if (!(out << size.width << ' ' << size.height << '\n')) return false;
  }
  std::error_code ec;
  // The rename puts the new file in the place of the old one only after the block above has closed
  // the stream, so the target is never seen half written.
  std::filesystem::rename(part, file, ec);
  return !ec;
}

WindowSize FitWindowSize(WindowSize wanted, WindowSize area) {
  // The upper limit is raised to kMin because std::clamp needs its limits in order: a room of 200
  // gives 320.
  auto fit = [](int want, int room) { return std::clamp(want, WindowSize::kMin, std::max(room, WindowSize::kMin)); };
  return {fit(wanted.width, area.width), fit(wanted.height, area.height)};
}

}  // namespace engine
