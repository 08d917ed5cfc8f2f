// The driving scene's level roots from the level files, and what happens
// when a file is broken.

#include "content/LevelLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "game/levels/GameHandler.h"
#include "tests/support/SceneFixture.h"

using content::LevelLibrary;
using testing_support::SceneFixture;

namespace {

// The handler and the holder are created while the scene starts, so both pointers are set before a
// test body calls LevelLibrary::Build.
struct LibraryFixture : SceneFixture {
  game::GameHandler* gh = nullptr;
  engine::GameObject* holder = nullptr;
  LibraryFixture() {
    StartScene([&](engine::Scene& s) {
      gh = &s.CreateObject("GameHandler").AddComponent<game::GameHandler>();
      holder = &s.CreateObject("Level Holder");
    });
  }
};

TEST(LevelLibrary, TheShippedFilesFillEveryLevelIndex) {
  LibraryFixture f;
  LevelLibrary lib = LevelLibrary::Build(*f.holder, *f.gh, f.engine.log());
  // One root for each level number from 0 to 39. Entries may repeat, since an index without a
  // usable file shares the hand-made level.
  ASSERT_EQ(lib.roots.size(), 40u);
  EXPECT_GE(lib.fromFiles, 1);  // level 0 ships as a file
  for (auto* root : lib.roots) EXPECT_NE(root, nullptr);
  EXPECT_EQ(lib.roots[0]->name(), "Level 0");
  EXPECT_NE(lib.firstStart, nullptr);
}

TEST(LevelLibrary, BrokenOrMislabelledFilesAreReportedAndPlayTheHandMadeLevel) {
  std::random_device rd;
  // The random suffix keeps runs going on at the same time out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("curbster-levels-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("level_1.json", "{ \"level\": 1, \"start\": ");  // cut off
  // Valid in itself, but its number disagrees with its file name, which must be enough to reject
  // it. Only level_3.json below is both valid and rightly named, hence the count of 1.
  write("level_2.json", "{\"level\": 5, \"start\": {\"position\": [0,0,0]}, \"bay\": {\"position\": [0,0,9]}}");
  write("level_3.json", "{\"level\": 3, \"start\": {\"position\": [0,0,0]}, \"bay\": {\"position\": [0,0,9]}}");
  LibraryFixture f;
  LevelLibrary lib = LevelLibrary::Build(*f.holder, *f.gh, f.engine.log(), dir);
  EXPECT_EQ(lib.fromFiles, 1);
  EXPECT_EQ(lib.roots[3]->name(), "Level 3");
  EXPECT_EQ(lib.roots[1], lib.roots[2]);  // both play the hand-made level
  // Level 0 has no file in this folder, so a missing file and a broken one end at the same shared
  // root.
  EXPECT_EQ(lib.roots[1], lib.roots[0]);
  EXPECT_TRUE(f.engine.log().Contains("level_1.json: parse error"));
  EXPECT_TRUE(f.engine.log().Contains("named for level 2 but says 5"));
  EXPECT_TRUE(f.engine.log().Contains("1 of 40 from files"));
  std::filesystem::remove_all(dir);
}

}  // namespace
