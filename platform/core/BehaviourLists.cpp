/*
 * Decides which behaviours get Start and the per-frame steps, and in what order. A newly enabled
 * behaviour first waits in the pending queue; RunStarts starts it and hands it back to Enabled,
 * which appends it to the list of each step its class declares. Slots stored in the behaviour let
 * Disabled find its entries without a search, so list positions and slots must change together.
 */
#include "platform/core/BehaviourLists.h"

#include <algorithm>

#include "platform/core/Assert.h"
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
  if (b.live_) return;
  b.live_ = true;
  ++liveCount_;
  const unsigned char none[kSteps] = {Behaviour::kNoFixedUpdate, Behaviour::kNoUpdate, Behaviour::kNoLateUpdate};
  for (int s = 0; s < kSteps; ++s) {
    if (b.stepless_ & none[s]) continue;
    auto& list = steps_[s].list;
    b.slot_[s] = static_cast<int>(list.size());
    list.push_back(&b);
  }
}

void BehaviourLists::Disabled(Behaviour& b) {
  // A behaviour still waiting for Start is not live and stays queued; RunStarts checks its state
  // again before starting it.
  if (!b.live_) return;
  CURB_ASSERT(liveCount_ > 0, "a live behaviour the live count does not include");
  b.live_ = false;
  --liveCount_;
  for (int s = 0; s < kSteps; ++s) Remove(static_cast<Step>(s), b);
}

void BehaviourLists::Remove(Step s, Behaviour& b) {
  int& slot = b.slot_[s];
  if (slot < 0) return;
  auto& list = steps_[s].list;
  CURB_ASSERT(static_cast<size_t>(slot) < list.size() && list[static_cast<size_t>(slot)] == &b,
              "a behaviour's slot does not point at it in its step list");
  // Emptied rather than erased, since erasing would shift later entries under a running pass and
  // make it skip one.
  list[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  ++steps_[s].holes;  // compacted after the next pass
}

void BehaviourLists::RunStarts() {
  // Starts may enable or create more behaviours; those start in this same
  // pass so that every Start precedes the first Update.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    // Swapped out because a Start may queue more behaviours, which would otherwise grow the vector
    // being iterated.
    batch.swap(pendingStart_);
    for (auto& r : batch) {
      Behaviour* b = r.get();
      if (!b) continue;
      CURB_ASSERT(b->startQueued_, "a pending Start whose behaviour is not marked queued");
      b->startQueued_ = false;
      if (b->started_ || !b->isActiveAndEnabled()) continue;  // re-queued when enabled again
      b->started_ = true;
      b->Start();
      // Start may have destroyed or disabled the behaviour. If it was switched off and on again
      // meanwhile, it is already live and this call changes nothing.
      if (r && r->onEnabled_ && r->isActiveAndEnabled()) Enabled(*r);
    }
  }
}

template <class F>
void BehaviourLists::Pass(Step s, F&& call) {
  StepList& sl = steps_[s];
  // A count, not a flag: when a pass runs inside another of the same step, only the outermost may
  // compact, as the outer loop still relies on its index.
  ++sl.passes;
  // Behaviours added during the pass wait for the next one.
  for (size_t i = 0, n = sl.list.size(); i < n; ++i) {
    // Fetched by index each time, because a behaviour going live during the pass may reallocate
    // the list.
    Behaviour* b = sl.list[i];
    if (!b) continue;
    call(*b);
  }
  if (--sl.passes == 0 && sl.holes > 0) Compact(s);
}

void BehaviourLists::RunFixedUpdate() {
  Pass(kFixed, [](Behaviour& b) { b.FixedUpdate(); });
}
void BehaviourLists::RunUpdate() {
  Pass(kUpdate, [](Behaviour& b) { b.Update(); });
}
void BehaviourLists::RunLateUpdate() {
  Pass(kLate, [](Behaviour& b) { b.LateUpdate(); });
}

void BehaviourLists::Compact(Step s) {
  auto& list = steps_[s].list;
  // Keeps the remaining order, so slots only move down: A, hole, B becomes A, B, and B's slot goes
  // from 2 to 1.
  auto end = std::remove(list.begin(), list.end(), nullptr);
  CURB_ASSERT(static_cast<size_t>(list.end() - end) == steps_[s].holes,
              "holes in a step list other than the removals counted");
  list.erase(end, list.end());
  for (size_t i = 0; i < list.size(); ++i) list[i]->slot_[s] = static_cast<int>(i);
  steps_[s].holes = 0;
}

}  // namespace engine
