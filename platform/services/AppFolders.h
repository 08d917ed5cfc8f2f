#pragma once
// The player's data folder and the cache folder inside it, as the
// application chose them (the XDG data home or --data-dir). Provided as a
// service, so behaviours that write files (screenshots, shares) never guess.

#include <filesystem>

namespace engine {

struct AppFolders {
  std::filesystem::path data;
  std::filesystem::path cache;
};

}  // namespace engine
