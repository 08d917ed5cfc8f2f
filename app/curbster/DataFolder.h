#pragma once
// Where the game keeps the player's data: the XDG data home on the desktop
// ($XDG_DATA_HOME/curbster, else ~/.local/share/curbster), or the folder
// given with --data-dir. The cache folder sits inside it.

#include <filesystem>

namespace curbster {

struct DataFolder {
  std::filesystem::path root;
  std::filesystem::path store() const { return root / "prefs.db"; }
  std::filesystem::path cache() const { return root / "cache"; }

  static DataFolder Default();
};

}  // namespace curbster
