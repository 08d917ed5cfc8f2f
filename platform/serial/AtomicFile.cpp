/*
 * Writes a buffer to a temporary file beside the target, then renames it into place. One error
 * string carries the outcome through the steps: once it is filled, the rename is skipped and the
 * temporary file removed. The helpers finish partial writes and turn errno into text.
 */
#include "platform/serial/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

// Must run straight after the failing call, before another call can change errno.
std::string Errno(const std::string& what, const std::filesystem::path& p) {
  return what + " " + p.string() + ": " + std::strerror(errno);
}

// A write may take fewer bytes than asked, so the next round resumes at done; a zero return counts
// as failure rather than looping forever.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string ReplaceFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  // Unique per process and call, so two writers never share a temporary file.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::filesystem::path temp = path;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Errno("cannot create", temp);
  std::string error;
  if (!WriteAll(fd, bytes)) error = Errno("cannot write", temp);
  else if (::fsync(fd) != 0) error = Errno("cannot flush", temp);
  if (::close(fd) != 0 && error.empty()) error = Errno("cannot close", temp);
  if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0) error = Errno("cannot rename over", path);
  if (!error.empty()) {
    ::unlink(temp.c_str());
    return error;
  }
  // The rename is durable only once the folder's entry is on the disk.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failing to open or flush the folder is not reported, as the new file is already in place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace engine
