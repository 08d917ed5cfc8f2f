#include "platform/core/BehaviourLists.h"

#include <algorithm>

#include "platform/core/Behaviour.h"

namespace engine {

void BehaviourLists::Enabled(Behaviour& b) {
  if (!b.started_) {
    if (!b.startQueued_) {
      b.startQueued_ = true;
      pendingStart_.emplace_back(&b);
    }
    return;
  }
  if (b.liveIndex_ >= 0) return;
  b.liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(&b);
}

void BehaviourLists::Disabled(Behaviour& b) {
  if (b.liveIndex_ < 0) return;
  live_[static_cast<size_t>(b.liveIndex_)] = nullptr;
  b.liveIndex_ = -1;
  ++holes_;  // compacted after the next pass
}

void BehaviourLists::RunStarts() {
  // Starts may enable or create more behaviours; those start in this same
  // pass so that every Start precedes the first Update.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(pendingStart_);
    for (auto& r : batch) {
      Behaviour* b = r.get();
      if (!b) continue;
      b->startQueued_ = false;
      if (b->started_ || !b->isActiveAndEnabled()) continue;  // re-queued when enabled again
      b->started_ = true;
      b->Start();
      if (r && r->onEnabled_ && r->isActiveAndEnabled()) Enabled(*r);
    }
  }
}

template <class F>
void BehaviourLists::Pass(F&& call) {
  ++passes_;
  // Behaviours added during the pass wait for the next one.
  for (size_t i = 0, n = live_.size(); i < n; ++i)
    if (Behaviour* b = live_[i]) call(*b);
  if (--passes_ == 0 && holes_ > 0) Compact();
}

void BehaviourLists::RunFixedUpdate() { Pass([](Behaviour& b) { b.FixedUpdate(); }); }
void BehaviourLists::RunUpdate() { Pass([](Behaviour& b) { b.Update(); }); }
void BehaviourLists::RunLateUpdate() { Pass([](Behaviour& b) { b.LateUpdate(); }); }

void BehaviourLists::Compact() {
  auto end = std::remove(live_.begin(), live_.end(), nullptr);
  live_.erase(end, live_.end());
  for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = static_cast<int>(i);
  holes_ = 0;
}

}  // namespace engine
