#pragma once
// Keeps a second game off a data folder that a running game uses. Each game
// holds the whole store in memory and writes its own values back, so two on
// one folder would each overwrite what the other saved (stars earned in one
// window vanish when the other writes its older balance). The second one is
// refused at start with a message naming the first one's process.
//
// The lock is an flock(2) on "instance.lock" in the folder: the kernel drops
// it when the holder exits or is killed, so a crash never leaves the folder
// locked. A folder where the lock file cannot be made (read-only) is not
// locked; the store reports that it cannot save there anyway.

#include <filesystem>
#include <memory>
#include <string>

namespace curbster {

class InstanceLock {
 public:
  static constexpr const char* kFileName = "instance.lock";

  // The lock, or null: with `refused` set when another process holds it,
  // else (lock file not possible) without.
  static std::unique_ptr<InstanceLock> Acquire(const std::filesystem::path& folder, std::string& refused);

  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace curbster
