/*
 * Calls engine::ReplaceFileAtomically on real files in a scratch folder and judges it by what is
 * left on disk: the content read back through Slurp and the number of directory entries. An empty
 * returned string counts as success, any other is the error text. The cases run from plain
 * replacement, through a rename and a creation that cannot work, to a writer process killed while
 * it is busy.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/serial/AtomicFile.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a content
// mismatch.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> Filled(char c, size_t n) { return std::vector<uint8_t>(n, static_cast<uint8_t>(c)); }

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
  testing_support::ScratchFolder dir;
  fs::path file = dir.path / "settings.bin";
  ASSERT_EQ(engine::ReplaceFileAtomically(file, Filled('a', 10)), "");
  ASSERT_EQ(engine::ReplaceFileAtomically(file, Filled('b', 3)), "");
  EXPECT_EQ(Slurp(file), "bbb");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(AtomicFile, AFailedReplaceSaysWhyAndKeepsTheOldFile) {
  testing_support::ScratchFolder dir;
  fs::path file = dir.path / "settings.bin";
  ASSERT_EQ(engine::ReplaceFileAtomically(file, Filled('a', 4)), "");
  // A folder standing where the file's new name is: the rename fails.
  fs::path blocked = dir.path / "blocked";
  fs::create_directories(blocked / "inside");
  std::string error = engine::ReplaceFileAtomically(blocked, Filled('b', 4));
  EXPECT_NE(error.find("cannot rename over"), std::string::npos) << error;
  std::string missing = engine::ReplaceFileAtomically(dir.path / "no-such-folder" / "f", Filled('b', 4));
  EXPECT_NE(missing.find("cannot create"), std::string::npos) << missing;
  EXPECT_EQ(Slurp(file), "aaaa");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2);  // file and folder only
}

TEST(AtomicFile, AWriterKilledAtAnyMomentLeavesAWholeFile) {
  testing_support::ScratchFolder dir;
  fs::path file = dir.path / "settings.bin";
  const size_t size = 256 * 1024;
  ASSERT_EQ(engine::ReplaceFileAtomically(file, Filled('a', size)), "");
  for (int round = 0; round < 12; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot run the rest of the test or the folder's
      // cleanup; only SIGKILL ends it.
      for (int i = 0;; ++i) engine::ReplaceFileAtomically(file, Filled(i % 2 ? 'a' : 'b', size));
    }
    ::usleep(2000 + 1500 * round);  // kill at a different point of a write each round
    ::kill(child, SIGKILL);
    // Waiting for the child to be gone comes before the read, so no writer is still replacing the
    // file.
    int status = 0;
    ::waitpid(child, &status, 0);
    std::string content = Slurp(file);
    ASSERT_EQ(content.size(), size) << "round " << round;
    // The kill can fall before or after a replacement, so either full content is right; a mixture
    // is not.
    EXPECT_TRUE(content == std::string(size, 'a') || content == std::string(size, 'b')) << "round " << round;
  }
}

}  // namespace
