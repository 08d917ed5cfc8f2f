/*
 * Fills one root slot per level in two passes over the same list. The first pass builds a root for
 * each level file that loads without errors and leaves the other slots null. The second points
 * every null slot at one shared fallback root, built from the hand-made level's data. A bad file
 * is logged and the loop moves on to the next level.
 */
#include "content/LevelLibrary.h"

#include <cstdlib>

#include "content/ContentFolder.h"
#include "content/LevelFile.h"
#include "content/LevelRoot.h"
#include "content/TestLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace content {

std::filesystem::path LevelLibrary::Folder() {
  // A designer can point the game at a working copy of the levels.
  if (const char* dir = std::getenv("CURBSTER_LEVELS"); dir && *dir) return dir;
  return ContentFolder() / "levels";
}

LevelLibrary LevelLibrary::Build(engine::GameObject& holder, game::GameHandler& gh, engine::Log& log,
                                 const std::filesystem::path& folder) {
  LevelLibrary lib;
  lib.roots.assign(kLevels, nullptr);
  for (int i = 0; i < kLevels; ++i) {
    std::filesystem::path file = folder / ("level_" + std::to_string(i) + ".json");
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be checked counts as absent.
    if (!std::filesystem::exists(file, ec)) continue;
    LevelFileResult r = LoadLevelFile(file.string());
    if (r.level && r.level->level != i)
      r.errors.push_back(file.filename().string() + ": level: the file is named for level " + std::to_string(i) +
                         " but says " + std::to_string(r.level->level));
    // Test the errors, not r.level: after a number mismatch r.level is still set.
    if (!r.errors.empty()) {
      for (const auto& e : r.errors) log.Error(e);
      continue;
    }
    LevelRoot built = LevelRoot::Build(holder, *r.level, gh);
    // Piece errors are logged, but the root is kept and the level still counts as loaded.
    for (const auto& e : built.errors) log.Error(e);
    lib.roots[static_cast<size_t>(i)] = built.root;
    if (i == 0) lib.firstStart = built.start;
    ++lib.fromFiles;
  }
  // Levels without a usable file play the hand-made one.
  engine::GameObject* fallback = nullptr;
  for (auto& root : lib.roots) {
    if (root) continue;
    if (!fallback) {
      LevelRoot t = LevelRoot::Build(holder, TestLevel::Data(), gh);
      fallback = t.root;
      // Still null only when level 0 had no usable file.
      if (!lib.firstStart) lib.firstStart = t.start;
    }
    root = fallback;
  }
  if (lib.fromFiles < kLevels)
    log.Info("Levels: " + std::to_string(lib.fromFiles) + " of " + std::to_string(kLevels) + " from files in " +
             folder.string() + ", the rest play the hand-made level");
  return lib;
}

}  // namespace content
