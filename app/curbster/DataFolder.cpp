/*
 * Picks the player's data folder from the environment, falling back step by step to the working
 * directory.
 */
#include "app/curbster/DataFolder.h"

#include <cstdlib>

namespace curbster {

DataFolder DataFolder::Default() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative or empty XDG_DATA_HOME falls through to HOME.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return {std::filesystem::path(xdg) / "curbster"};
  const char* home = std::getenv("HOME");
  if (home && *home) return {std::filesystem::path(home) / ".local" / "share" / "curbster"};
  return {std::filesystem::current_path() / ".curbster-data"};
}

}  // namespace curbster
