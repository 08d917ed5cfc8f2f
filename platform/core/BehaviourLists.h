#pragma once
// The per-frame call lists: behaviours waiting for Start, and the live set
// of started, enabled, active behaviours that get FixedUpdate, Update and
// LateUpdate. Each step has its own list in the order behaviours went live;
// a behaviour whose class does not declare a step (BehaviourSteps.h) is never
// put on that step's list. Removal during a pass
// leaves a hole that is compacted after it, so passes are plain index loops
// without allocation.

#include <cstdint>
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
  size_t liveCount() const { return liveCount_; }
  enum Step { kFixed, kUpdate, kLate, kSteps };
  // Behaviours a pass of that step calls (holes not counted).
  size_t listedFor(Step s) const { return steps_[s].list.size() - steps_[s].holes; }

  // Counts changes that can alter which behaviours are active and enabled on
  // which object: components added or removed, enabled flags, activation,
  // parents, scenes going live, template builds. A cache keyed by it (such as
  // physics' "does anything hear this collider") holds while it is unchanged.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  // Counts the same changes but enabled flags and activation: which
  // behaviours sit on which object and under which root. A cache of who is
  // there (not who is awake) holds while this is unchanged, so a blinking
  // light or a behaviour switched off costs it only a look at its flags.
  uint64_t structureVersion() const { return structureVersion_; }
  void HierarchyChanged() {
    ++hierarchyVersion_;
    ++structureVersion_;
  }
  void ActivationChanged() { ++hierarchyVersion_; }

 private:
  struct StepList {
    std::vector<Behaviour*> list;
    size_t holes = 0;
    int passes = 0;  // passes in progress
  };
  template <class F>
  void Pass(Step s, F&& call);
  void Remove(Step s, Behaviour& b);
  void Compact(Step s);

  StepList steps_[kSteps];
  std::vector<Ref<Behaviour>> pendingStart_;
  size_t liveCount_ = 0;
  uint64_t hierarchyVersion_ = 1;
  uint64_t structureVersion_ = 1;
};

}  // namespace engine
