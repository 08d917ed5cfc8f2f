#pragma once

// Real small or read-only folders for the store tests: a tmpfs of a given
// size mounted on a scratch folder. Mounting needs root (CAP_SYS_ADMIN);
// where it is refused, available() is false and the test skips.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/platform/store/StoreTestSupport.h"

namespace store_test {

class SmallDisk {
 public:
  explicit SmallDisk(std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      why_ = std::string("cannot mount a tmpfs (") + std::strerror(errno) + "); needs root";
    }
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool available() const { return mounted_; }
  const std::string& why() const { return why_; }
  const fs::path& path() const { return dir_.path(); }

  // Makes the whole folder read-only (as a read-only medium or a locked
  // down home would be), for root too.
  bool MakeReadOnly() {
    return ::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

  // Fills the disk with a file until fewer than `leave` bytes are free.
  void FillLeaving(std::size_t leave) {
    const fs::path filler = dir_.path() / "filler";
    const std::uintmax_t free = fs::space(dir_.path()).available;
    if (free > leave) WriteBytes(filler, std::string(free - leave, 'f'));
  }
  void FreeAll() { fs::remove(dir_.path() / "filler"); }

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace store_test
