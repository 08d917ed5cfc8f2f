// The real executable, started as a player's shell would: bad arguments and
// scripts end with a clear error and a non-zero status, a second game on a
// data folder in use is refused, and a folder where progress cannot be kept
// still plays with what it holds and tells the player so.

#include "tests/app/GameProcess.h"
#include "tests/platform/store/SmallDisk.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using app_test::GameProcess;
using store_test::SmallDisk;
using store_test::TempDir;
using store_test::WriteBytes;
namespace fs = std::filesystem;

constexpr const char* kNoticePanel = "\"save notice canvas/Panel\"";

struct Outcome {
  int status = -1;
  std::string errors;
  std::string output;
};

Outcome Play(const std::vector<std::string>& args, const std::string& script, const fs::path& errFile) {
  GameProcess game(args, errFile.string());
  EXPECT_TRUE(game.started());
  Outcome r;
  r.status = game.Finish(script);
  r.errors = game.errors();
  r.output = game.output();
  return r;
}

struct ArgumentCase {
  const char* what;
  // Prepares what the run needs in dir and returns the arguments after
  // --headless.
  std::function<std::vector<std::string>(const fs::path& dir)> args;
  int status;
  const char* says;  // part of the error output; empty for a good run
};

std::vector<std::string> WithScript(const fs::path& dir, const std::string& text) {
  WriteBytes(dir / "s.cbs", text);
  return {"--script", (dir / "s.cbs").string(), "--data-dir", (dir / "data").string()};
}

const ArgumentCase kArgumentCases[] = {
    {"key_held_for_a_trillion_seconds", [](const fs::path& d) { return WithScript(d, "key up 1e12\n"); }, 1,
     "key NAME SECONDS (0 to 3600)"},
    {"wait_past_any_frame_count", [](const fs::path& d) { return WithScript(d, "wait 1e300\n"); }, 1,
     "wait SECONDS (0 to 3600)"},
    {"frames_past_an_hour", [](const fs::path& d) { return WithScript(d, "frames 216001\n"); }, 1,
     "frames N (a whole number of frames, 0 to 216000)"},
    {"negative_drive_time", [](const fs::path& d) { return WithScript(d, "drive 1 0 drive -1\n"); }, 1,
     "drive THROTTLE STEER"},
    {"script_is_a_folder",
     [](const fs::path& d) {
       fs::create_directory(d / "scripts");
       return std::vector<std::string>{"--script", (d / "scripts").string(), "--data-dir", (d / "data").string()};
     },
     2, "is a folder, not a file"},
    {"empty_script_name",
     [](const fs::path& d) { return std::vector<std::string>{"--script", "", "--data-dir", (d / "data").string()}; },
     2, "--script needs a value"},
    {"empty_data_folder",
     [](const fs::path& d) {
       WriteBytes(d / "s.cbs", "quit\n");
       return std::vector<std::string>{"--script", (d / "s.cbs").string(), "--data-dir", ""};
     },
     2, "--data-dir needs a value"},
    // Lines that ran together would be one "set" with too many words.
    {"byte_order_mark_and_lone_cr_endings",
     [](const fs::path& d) { return WithScript(d, "\xEF\xBB\xBFset int A 1\rexpect A == 1\r# done\r"); }, 0, ""},
    {"crlf_endings", [](const fs::path& d) { return WithScript(d, "set int A 2\r\nexpect A == 2\r\n"); }, 0, ""},
};

class GameArgumentsTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(GameArgumentsTest, EndsWithTheRightStatusAndSaysWhy) {
  TempDir dir;
  std::vector<std::string> args = {"--headless"};
  for (std::string& a : GetParam().args(dir.path())) args.push_back(std::move(a));
  const Outcome r = Play(args, "", dir / "err.txt");
  EXPECT_EQ(r.status, GetParam().status) << r.errors;
  if (*GetParam().says) {
    EXPECT_NE(r.errors.find(GetParam().says), std::string::npos) << r.errors;
  }
  EXPECT_FALSE(fs::exists(fs::current_path() / "prefs.db")) << "nothing is written into the working folder";
}

INSTANTIATE_TEST_SUITE_P(Cases, GameArgumentsTest, ::testing::ValuesIn(kArgumentCases),
                         [](const auto& param) { return std::string(param.param.what); });

// Two games on one folder would each write back their own stale balances;
// the second is refused while the first runs, and starts once it is gone.
TEST(GameInstanceTest, ASecondGameOnTheSameFolderIsRefused) {
  TempDir dir;
  const std::string data = (dir / "data").string();
  GameProcess first({"--headless", "--script", "-", "--data-dir", data}, (dir / "first.txt").string());
  ASSERT_TRUE(first.started());
  // The first holds the folder once its id is in the lock file.
  const fs::path lock = dir / "data" / "instance.lock";
  const std::string pid = std::to_string(first.pid());
  for (int i = 0; i < 200 && store_test::ReadBytes(lock).rfind(pid, 0) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(store_test::ReadBytes(lock).rfind(pid, 0), 0u) << "the first game never took the folder";

  const Outcome second = Play({"--headless", "--script", "-", "--data-dir", data}, "set int TotalStar 1\n", dir / "second.txt");
  EXPECT_EQ(second.status, 3);
  EXPECT_NE(second.errors.find("already using the data folder " + data), std::string::npos) << second.errors;
  EXPECT_NE(second.errors.find("process " + pid), std::string::npos) << second.errors;

  EXPECT_EQ(first.Finish("set int TotalStar 5\nexpect TotalStar == 5\n"), 0) << first.errors();
  const Outcome third = Play({"--headless", "--script", "-", "--data-dir", data}, "expect TotalStar == 5\n", dir / "third.txt");
  EXPECT_EQ(third.status, 0) << third.errors;
}

// Where progress cannot be kept, the game still plays with what the folder
// holds, and a banner tells the player once, for a few seconds.
struct StuckFolderCase {
  const char* what;
  std::function<bool(SmallDisk&)> block;  // after the first run saved its progress
  const char* notice;
  const char* stars;  // the balance the second run must read
};

const StuckFolderCase kStuckFolders[] = {
    {"read_only_folder", [](SmallDisk& d) { return d.MakeReadOnly(); },
     "Progress is not being saved: the data folder cannot be written.", "42"},
    {"full_disk",
     [](SmallDisk& d) {
       d.FillLeaving(0);
       return true;
     },
     "Progress is not being saved: the data folder cannot be written.", "42"},
    {"unreadable_store",
     [](SmallDisk& d) {
       WriteBytes(d.path() / "prefs.db", "not a database at all");
       return true;
     },
     "The saved game could not be read; it was set aside and a fresh one begins.", "absent"},
};

class GameStuckFolderTest : public ::testing::TestWithParam<StuckFolderCase> {};

TEST_P(GameStuckFolderTest, PlaysWithWhatItCanReadAndTellsThePlayer) {
  SmallDisk disk(4 << 20);
  if (!disk.available()) GTEST_SKIP() << disk.why();
  TempDir logs;
  const std::string data = disk.path().string();
  ASSERT_EQ(Play({"--headless", "--script", "-", "--data-dir", data}, "set int TotalStar 42\n", logs / "a.txt").status, 0);
  ASSERT_TRUE(GetParam().block(disk));

  const std::string script = std::string("frames 2\n") + "expect TotalStar == " + GetParam().stars + "\n" +
                             "expect-active " + kNoticePanel + "\n" +
                             "expect-text \"save notice canvas/Panel/Message\" \"" + GetParam().notice + "\"\n" +
                             "expect-log \"Shown to the player\"\n" +
                             "wait 7\n" +
                             "expect-inactive " + kNoticePanel + "\n";
  const Outcome r = Play({"--headless", "--script", "-", "--data-dir", data}, script, logs / "b.txt");
  EXPECT_EQ(r.status, 0) << r.errors;
}

INSTANTIATE_TEST_SUITE_P(Folders, GameStuckFolderTest, ::testing::ValuesIn(kStuckFolders),
                         [](const auto& param) { return std::string(param.param.what); });

// A folder where all is well shows no notice.
TEST(GameNoticeTest, AHealthyFolderShowsNoNotice) {
  TempDir dir;
  const Outcome r = Play({"--headless", "--script", "-", "--data-dir", (dir / "data").string()},
                     std::string("frames 2\nset int TotalStar 1\nframes 2\nexpect-inactive ") + kNoticePanel + "\n",
                     dir / "err.txt");
  EXPECT_EQ(r.status, 0) << r.errors;
}

// The driving scene with a level file full of repeated keys deep in its
// nesting: the scene loads at once, the log names the first problems and
// counts the rest, and the level plays the hand-made one.
TEST(GameLevelLoadTest, ALevelFileOfDeepRepeatedKeysNeitherFreezesNorFloods) {
  TempDir dir;
  fs::create_directory(dir / "levels");
  std::string text = R"({"level": 0, "name": )";
  for (int i = 0; i < 30000; ++i) text += R"({"n": )";
  text += "{";
  for (int i = 0; i < 3000; ++i) text += R"("k": 1, )";
  text += R"("k": 1})" + std::string(30000, '}') + "}";
  WriteBytes(dir / "levels" / "level_0.json", text);
  setenv("CURBSTER_LEVELS", (dir / "levels").c_str(), 1);
  const Outcome r = Play({"--headless", "--script", "-", "--data-dir", (dir / "data").string()},
                         "set int GameMode0 1\nload-scene 2\nframes 2\nexpect-scene 2\n"
                         "expect-log \"level_0.json: and 2978 more error(s) not listed\"\n"
                         "expect-log \"the rest play the hand-made level\"\ndump log\n",
                         dir / "err.txt");
  unsetenv("CURBSTER_LEVELS");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_LT(r.output.size(), 64u * 1024) << "the log stays readable";
}

// In the window (SDL's off-screen driver): a size file the screen cannot
// hold, or garbage, opens a window that fits, says so in the log, and is
// replaced with a good size.
TEST(GameWindowSizeTest, ABadSizeFileOpensAFittingWindowAndIsReplaced) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // LeakSanitizer's exit-time tracer crashes (signal 11 in its own thread)
  // in a windowed game spawned from this test's process, though not when the
  // same command runs from a shell; the leak check of the windowed game is
  // the window scripts' (script.window.*), which run it under the same
  // sanitizers. Here only the size file is under test.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string savedAsan = asan ? asan : "";
  setenv("ASAN_OPTIONS", (savedAsan.empty() ? std::string("detect_leaks=0") : savedAsan + ":detect_leaks=0").c_str(), 1);
  struct Case {
    const char* file;
    const char* logs;
    const char* window;
  };
  const Case cases[] = {
      {"16384 16384\n", "does not fit the screen's usable area", "Window 3840x2160"},
      {"\x01\x02 garbage", "Window size file", "Window 1280x720"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    fs::create_directory(dir / "data");
    WriteBytes(dir / "data" / "window-size.txt", c.file);
    // Both lines come as the window opens, before the script starts.
    const Outcome r = Play({"--script", "-", "--data-dir", (dir / "data").string()}, "frames 2\ndump log\n", dir / "err.txt");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.output.find(c.logs), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.window), std::string::npos) << r.output;
    const std::string now = store_test::ReadBytes(dir / "data" / "window-size.txt");
    EXPECT_TRUE(now == "3840 2160\n" || now == "1280 720\n") << now;
  }
  if (asan) setenv("ASAN_OPTIONS", savedAsan.c_str(), 1);
  else unsetenv("ASAN_OPTIONS");
}

}  // namespace
