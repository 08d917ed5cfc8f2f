#include "content/ContentFolder.h"

#include <cstdlib>

namespace content {

std::filesystem::path ContentFolder() {
  if (const char* dir = std::getenv("CURBSTER_CONTENT"); dir && *dir) return dir;
  return std::filesystem::path(CURB_CONTENT_DIR);
}

}  // namespace content
