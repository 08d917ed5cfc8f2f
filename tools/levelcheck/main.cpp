// curbster-levelcheck [--map DIR] [FOLDER]: checks every level_N.json in
// FOLDER (default the game's level folder): the file must load and validate,
// and the level's autopilot must park in its bay without a crash. One line
// per level; with --map, DIR/level_N.png shows each level from above as its
// autopilot drove it. Then
// the content folder (CURBSTER_CONTENT when set, as the game reads it): the
// vehicle file, the ring courses, and every scene file, built as the game
// builds it, each problem as FILE:LINE: message. Exits 1 when anything is
// wrong.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/curbster/GameApp.h"
#include "content/LevelFile.h"
#include "content/LevelLibrary.h"
#include "game/flow/Keys.h"
#include "game/flow/SceneIndex.h"
#include "game/levels/GameHandler.h"
#include "game/levels/RideCompelte.h"
#include "game/ui/Autopilot.h"
#include "tools/levelcheck/SceneCheck.h"
#include "tools/levelcheck/ScratchGame.h"
#include "tools/levelcheck/ContentCheck.h"
#include "tools/levelcheck/LevelMap.h"
#include "game/levels/LevelHandler.h"
#include "platform/core/Log.h"

namespace {

constexpr double kLimitSeconds = 90;

constexpr int kMapSampleFrames = 6;  // a tenth of a second between the map's samples

// Plays level n once by autopilot; empty on success, else what went wrong.
// With `map` set, also draws the level as driven into that file.
std::string Drive(int n, const std::filesystem::path& map) {
  std::string result;
  {
    levelcheck::ScratchGame scratch("levelcheck-" + std::to_string(n));
    curbster::GameApp& app = scratch.app();
    app.store().SetInt(game::keys::LoadLevel, n);
    // As the mode panel leaves it: each group of ten is driven in its own car.
    app.store().SetInt(game::keys::CarSelected, n / game::popup::kLevelsPerGroup);
    app.engine().scenes().Load(game::scene::Driving);
    for (int i = 0; i < 3; ++i) app.Frame();
    // The file read, but building it may still fail (a piece's template
    // or field): those lines name the file too.
    const engine::Log& log = app.engine().log();
    const std::string named = "level_" + std::to_string(n) + ".json:";
    for (uint64_t i = log.begin(); i < log.end(); ++i)
      if (const engine::LogLine* line = log.at(i); line && line->error && line->text.find(named) != std::string::npos)
        result += (result.empty() ? "the file did not build: " : "; ") + line->text;
    game::Autopilot pilot;
    std::string why;
    if (result.empty() && !pilot.Begin(app.engine(), &why)) result = why;
    levelcheck::LevelMap picture;
    game::GameHandler* gh = game::GameHandler::Find(app.engine());
    engine::GameObject* root = gh && gh->levelHandler && static_cast<size_t>(n) < gh->levelHandler->level.size()
                                   ? gh->levelHandler->level[static_cast<size_t>(n)].get()
                                   : nullptr;
    const bool drawing = !map.empty() && root;
    if (drawing) picture.Begin(app.engine(), *root, gh->vehicle.get());
    if (result.empty()) {
      int frames = 0;
      pilot.Run(
          [&] {
            app.Frame();
            if (drawing && ++frames % kMapSampleFrames == 0) picture.Sample();
          },
          static_cast<int64_t>(kLimitSeconds / curbster::GameApp::kFrameSeconds));
      if (pilot.state() == game::Autopilot::State::Failed) result = "the autopilot failed the level (a fatal obstacle or three crashes)";
      else if (pilot.state() == game::Autopilot::State::Driving) result = "the autopilot did not reach the bay: is it blocked or unreachable from the start?";
      else if (game::GameHandler::crashCount != 0) result = "parked, but after " + std::to_string(game::GameHandler::crashCount) + " crash(es)";
    }
    if (drawing) {
      std::string error;
      if (!picture.Write(map, error)) result += (result.empty() ? "" : "; ") + ("no map: " + error);
    }
  }
  return result;
}

// The level number of a file name's digits as the game spells it: no
// leading zeros, inside the career. Any other spelling is never opened.
std::optional<int> GameLevelNumber(const std::string& digits) {
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;  // too large for an int
  if (n < 0 || n >= content::LevelLibrary::kLevels) return std::nullopt;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path mapDir;
  int arg = 1;
  if (arg < argc && std::string(argv[arg]) == "--map") {
    if (arg + 1 >= argc) {
      std::fprintf(stderr, "--map needs a folder to write the level maps into\n");
      return 2;
    }
    mapDir = argv[arg + 1];
    arg += 2;
    std::error_code made;
    std::filesystem::create_directories(mapDir, made);
    if (made) {
      std::fprintf(stderr, "%s: cannot make the folder (%s)\n", mapDir.c_str(), made.message().c_str());
      return 2;
    }
  }
  std::filesystem::path folder = arg < argc ? argv[arg] : content::LevelLibrary::Folder().string();
  setenv("CURBSTER_LEVELS", folder.c_str(), 1);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::fprintf(stderr, "%s: not a folder\n", folder.c_str());
    return 2;
  }
  const std::regex name(R"(level_(\d+)\.json)");
  std::vector<std::pair<int, std::filesystem::path>> files;
  int bad = 0;
  std::vector<std::string> unread;
  for (auto& entry : std::filesystem::directory_iterator(folder)) {
    std::smatch m;
    std::string file = entry.path().filename().string();
    if (!std::regex_match(file, m, name)) continue;
    if (auto n = GameLevelNumber(m[1].str())) {
      files.push_back({*n, entry.path()});
    } else {
      // Looks like a level but the game never opens it (level_007.json,
      // level_40.json): the designer's edits there would silently not play.
      unread.push_back(file + ": the game never reads this file; it reads level_0.json to level_" +
                       std::to_string(content::LevelLibrary::kLevels - 1) + ".json, without leading zeros");
    }
  }
  std::sort(files.begin(), files.end());
  std::sort(unread.begin(), unread.end());
  for (const std::string& line : unread) {
    ++bad;
    std::printf("%s\n", line.c_str());
  }
  for (auto& [n, path] : files) {
    content::LevelFileResult r = content::LoadLevelFile(path.string());
    if (r.level && r.level->level != n)
      r.errors.push_back(path.filename().string() + ": level: the file is named for level " + std::to_string(n) +
                         " but says " + std::to_string(r.level->level));
    if (r.level && r.level->solution.size() < 2)
      r.errors.push_back(path.filename().string() + ": solution: a level needs a solution path to be proven");
    if (!r.errors.empty()) {
      ++bad;
      for (auto& e : r.errors) std::printf("level %d: %s\n", n, e.c_str());
      continue;
    }
    std::string problem = Drive(n, mapDir.empty() ? mapDir : mapDir / ("level_" + std::to_string(n) + ".png"));
    if (!problem.empty()) ++bad;
    std::printf("level %d: %s\n", n, problem.empty() ? "ok, parked with three stars by its autopilot" : problem.c_str());
  }
  std::printf("%zu level file(s), %d with problems\n", files.size() + unread.size(), bad);
  bad += levelcheck::CheckVehicles() + levelcheck::CheckRingCourses();
  int sceneProblems = levelcheck::CheckScenes();
  std::printf("scene files: %d problem(s)\n", sceneProblems);
  return bad == 0 && sceneProblems == 0 ? 0 : 1;
}
