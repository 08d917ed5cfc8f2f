// A writer process killed with SIGKILL at random moments must never lose a
// write it had completed, and must never leave a damaged file behind.

#include "platform/store/KeyValueStore.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

using engine::KeyValueStore;
using namespace store_test;
using Clock = std::chrono::steady_clock;

// Collects the indices the child reports, checking they arrive in order.
class Reports {
 public:
  explicit Reports(int fd) : fd_(fd) {}

  // Reads whatever arrives until the deadline; false on end of stream.
  bool ReadUntil(Clock::time_point deadline) {
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return true;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) > 0 && !Drain()) return false;
    }
  }
  // Reads to end of stream (the child is dead, so this cannot block long).
  void ReadToEnd() {
    while (Drain()) {
    }
  }
  std::uint32_t count() const { return count_; }
  bool inOrder() const { return inOrder_; }

 private:
  // False at end of stream or on a read error.
  bool Drain() {
    const ssize_t n = read(fd_, buffer_ + held_, sizeof buffer_ - held_);
    if (n <= 0) return n < 0 && errno == EINTR;
    held_ += static_cast<std::size_t>(n);
    std::size_t used = 0;
    for (; held_ - used >= sizeof(std::uint32_t); used += sizeof(std::uint32_t)) {
      std::uint32_t index;
      std::memcpy(&index, buffer_ + used, sizeof index);
      inOrder_ = inOrder_ && index == count_;
      ++count_;
    }
    std::memmove(buffer_, buffer_ + used, held_ - used);
    held_ -= used;
    return true;
  }

  int fd_;
  char buffer_[4096];
  std::size_t held_ = 0;
  std::uint32_t count_ = 0;
  bool inOrder_ = true;
};

struct Child {
  pid_t pid = -1;
  int reportFd = -1;
};

std::optional<Child> SpawnWriter(const fs::path& file, int base) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);  // dup2 clears CLOEXEC
  const std::string fileArg = file.string();
  const std::string baseArg = std::to_string(base);
  char* argv[] = {const_cast<char*>(STORE_KILL_CHILD), const_cast<char*>(fileArg.c_str()),
                  const_cast<char*>(baseArg.c_str()), nullptr};
  Child child;
  const int rc = posix_spawn(&child.pid, STORE_KILL_CHILD, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return std::nullopt;
  }
  child.reportFd = fds[0];
  return child;
}

TEST(StoreCrashTest, KilledWriterLosesNoCompletedWrite) {
  constexpr int kRounds = 5;
  constexpr int kValuesPerRound = 1'000'000;  // round r writes r * this + index
  // The child is killed this long (ms) after its first completed write.
  constexpr int kMinDelayMs = 5;
  constexpr int kMaxDelayMs = 120;
  // Child start-up under the sanitizers can take a while on a loaded machine.
  constexpr auto kStartTimeout = std::chrono::seconds(30);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  std::vector<int> confirmed;  // last value known to be in the file, per key index

  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int base = round * kValuesPerRound;
    const auto child = SpawnWriter(file, base);
    ASSERT_TRUE(child) << "could not start " << STORE_KILL_CHILD;

    Reports reports(child->reportFd);
    const auto startBy = Clock::now() + kStartTimeout;
    while (reports.count() == 0 && Clock::now() < startBy) {
      if (!reports.ReadUntil(Clock::now() + std::chrono::milliseconds(10))) break;
    }
    const int delayMs = std::uniform_int_distribution<int>(kMinDelayMs, kMaxDelayMs)(rng);
    if (reports.count() > 0) reports.ReadUntil(Clock::now() + std::chrono::milliseconds(delayMs));
    kill(child->pid, SIGKILL);
    int status = 0;
    waitpid(child->pid, &status, 0);
    reports.ReadToEnd();
    close(child->reportFd);

    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own (status " << status << ") instead of being killed";
    ASSERT_GT(reports.count(), 0u) << "the writer never completed a write";
    ASSERT_TRUE(reports.inOrder());
    ASSERT_EQ(RawSql(file, "PRAGMA integrity_check"), "ok");

    CapturedLog log;
    auto store = KeyValueStore::Open(file, log.sink());
    ASSERT_TRUE(store->persistent());
    for (const LogLine& line : log.lines()) ADD_FAILURE() << "unexpected log line: " << line.text;
    const std::uint32_t done = reports.count();
    if (confirmed.size() < done + 1) confirmed.resize(done + 1, -1);
    std::uint32_t lost = 0;
    for (std::uint32_t i = 0; i < confirmed.size(); ++i) {
      const int value = store->GetInt(std::string("k").append(std::to_string(i)), -1);
      const int fresh = base + static_cast<int>(i);
      if (i < done) {
        lost += value != fresh ? 1 : 0;
      } else {
        // The write in flight at the kill may or may not have landed; older
        // keys keep the value of an earlier round.
        EXPECT_TRUE(value == confirmed[i] || value == fresh) << "k" << i << " = " << value;
      }
      confirmed[i] = value;
    }
    EXPECT_EQ(lost, 0u) << "of " << done << " completed writes, killed after " << delayMs << " ms";
  }
}

}  // namespace
