#include "platform/render/WindowSizeFile.h"

#include <fstream>
#include <system_error>

namespace engine {

std::optional<WindowSize> LoadWindowSize(const std::filesystem::path& file) {
  std::ifstream in(file);
  WindowSize s;
  if (!(in >> s.width >> s.height) || !s.plausible()) return std::nullopt;
  return s;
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
  std::filesystem::rename(part, file, ec);
  return !ec;
}

}  // namespace engine
