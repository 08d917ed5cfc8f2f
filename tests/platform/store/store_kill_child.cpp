// Writer process for the crash test: store_kill_child <store file> <value base>
//
// Writes "k0", "k1", ... with value base + index and, only after SetInt has
// returned, reports the index on stdout as a native 32-bit integer. The test
// kills it with SIGKILL at a random moment, so every reported write must be
// in the file afterwards.

#include "platform/store/KeyValueStore.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A 4-byte write to a pipe is atomic (below PIPE_BUF), but retry on signals.
bool Report(std::uint32_t index) {
  for (;;) {
    const ssize_t n = write(STDOUT_FILENO, &index, sizeof index);
    if (n == static_cast<ssize_t>(sizeof index)) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <store file> <value base>\n", argv[0]);
    return 2;
  }
  const int base = std::atoi(argv[2]);
  auto store = engine::KeyValueStore::Open(argv[1], [](bool isError, const std::string& line) {
    std::fprintf(stderr, "%s%s\n", isError ? "error: " : "", line.c_str());
  });
  if (!store->persistent()) return 3;

  // Bounded so that a parent that never kills us still sees an end.
  constexpr std::uint32_t kMaxWrites = 1'000'000;
  for (std::uint32_t i = 0; i < kMaxWrites; ++i) {
    std::string key = "k";
    key += std::to_string(i);
    store->SetInt(key, base + static_cast<int>(i));
    if (!Report(i)) return 4;
  }
  return 0;
}
