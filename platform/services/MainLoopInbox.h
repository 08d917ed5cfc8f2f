#pragma once
// Work posted from any thread (an SDK's callback thread) to run later on the
// main loop, in the order it was posted. The owner drains it once a frame.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

class MainLoopInbox {
 public:
  void Post(std::function<void()> work) {
    std::lock_guard lock(m_);
    queue_.push_back(std::move(work));
  }
  // Main loop only. Work posted while draining waits for the next drain.
  void Drain() {
    std::vector<std::function<void()>> now;
    {
      std::lock_guard lock(m_);
      now.swap(queue_);
    }
    for (auto& w : now) w();
  }

 private:
  std::mutex m_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
