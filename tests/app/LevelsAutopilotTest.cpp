// Every level that ships as a file is winnable: its autopilot run completes
// it with three stars. A level that stops being winnable fails here with its
// number.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "app/curbster/ScriptRunner.h"
#include "content/LevelLibrary.h"
#include "game/flow/Keys.h"
#include "game/levels/RideCompelte.h"
#include "tests/app/AppTestSupport.h"

using testing_support::StartGame;
using testing_support::TempFolder;

namespace {

std::vector<int> ShippedLevels() {
  std::vector<int> out;
  const std::regex name(R"(level_(\d+)\.json)");
  for (auto& entry : std::filesystem::directory_iterator(content::LevelLibrary::Folder())) {
    std::smatch m;
    std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, name)) out.push_back(std::stoi(m[1]));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Levels, EveryShippedLevelIsWonByItsAutopilotWithThreeStars) {
  std::vector<int> levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  for (int n : levels) {
    SCOPED_TRACE("level " + std::to_string(n));
    TempFolder dir;
    auto app = StartGame(dir.path);
    app->store().SetInt(game::keys::LoadLevel, n);
    app->store().SetInt(game::keys::CarSelected, n / game::popup::kLevelsPerGroup);  // each group has its own car
    std::ostringstream out, err;
    curbster::ScriptRunner runner(*app, out, err);
    EXPECT_EQ(runner.Run("load-scene 2\nframes 2\nautopilot 90\nexpect-active \"Canves/LevelComplete PopUp\"\n",
                         "level " + std::to_string(n)),
              0)
        << err.str();
    EXPECT_EQ(app->store().GetInt(game::keys::Level(n), -1), 3);
    EXPECT_FALSE(app->engine().log().Contains("level_" + std::to_string(n) + ".json:"))
        << "the level's file did not load";
  }
}

// A whole career in one sitting: what ran before (other levels, their
// objects and physics) must not change whether the next level can be won.
TEST(Levels, AllLevelsInOneSessionAreWonInOrder) {
  std::vector<int> levels = ShippedLevels();
  TempFolder dir;
  auto app = StartGame(dir.path);
  std::ostringstream text;
  for (int n : levels)
    text << "set int LoadLevel " << n << "\nset int CarSelected " << n / game::popup::kLevelsPerGroup << "\nload-scene 2\nframes 2\n"
         << "autopilot 90\nexpect Level" << n << " == 3\n";
  std::ostringstream out, err;
  curbster::ScriptRunner runner(*app, out, err);
  EXPECT_EQ(runner.Run(text.str(), "career"), 0) << err.str();
}

}  // namespace
