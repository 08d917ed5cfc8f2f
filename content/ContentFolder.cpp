#include "content/ContentFolder.h"

#include <cstdlib>
#include <system_error>

namespace content {

namespace {

// Where `cmake --install` puts the content, seen from the installed
// executable (<prefix>/bin/curbster -> <prefix>/share/curbster/content).
constexpr const char* kInstalledFromBin = "../share/curbster/content";

std::filesystem::path InstalledFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  std::filesystem::path dir = (exe.parent_path() / kInstalledFromBin).lexically_normal();
  if (!std::filesystem::is_directory(dir, ec)) return {};
  return dir;
}

}  // namespace

std::filesystem::path ContentFolder() {
  if (const char* dir = std::getenv("CURBSTER_CONTENT"); dir && *dir) return dir;
  // Looked up once: the executable does not move while it runs.
  static const std::filesystem::path installed = InstalledFolder();
  if (!installed.empty()) return installed;
  return std::filesystem::path(CURB_CONTENT_DIR);  // run from the build tree
}

}  // namespace content
