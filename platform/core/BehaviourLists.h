#pragma once
// The per-frame call lists: behaviours waiting for Start, and the live list
// of started, enabled, active behaviours that get FixedUpdate, Update and
// LateUpdate. Removal during a pass leaves a hole that is compacted after it,
// so passes are plain index loops without allocation.

#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Behaviour;

class BehaviourLists {
 public:
  void Enabled(Behaviour& b);   // became enabled and active
  void Disabled(Behaviour& b);  // stopped being either, or is going away

  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  size_t liveCount() const { return live_.size() - holes_; }

 private:
  template <class F>
  void Pass(F&& call);
  void Compact();

  std::vector<Behaviour*> live_;
  std::vector<Ref<Behaviour>> pendingStart_;
  size_t holes_ = 0;
  int passes_ = 0;  // passes in progress
};

}  // namespace engine
