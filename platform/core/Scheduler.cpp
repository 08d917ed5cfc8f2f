/*
 * Runs coroutines and delayed calls by name on behalf of behaviours. Start runs a coroutine at
 * once up to its first wait, Resume files that wait, and each Phase pass asks Eligible which
 * routines may go on. Finish destroys a frame and empties its handle, and Compact erases such
 * entries once no pass is walking the list. Delayed calls have their own list, which RunInvokes
 * works through in scaled time.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

// The status is shared with the CoroutineHandle, so it can outlive the routine. filedEpoch is the
// pass in which the routine last suspended, and running is true while its code is on the stack,
// when the frame must not be destroyed.
struct Scheduler::Routine {
  Coroutine::Handle h;
  Ref<Behaviour> owner;
  const GameObject* object = nullptr;  // owner's object; valid while owner is
  std::shared_ptr<RoutineStatus> status = std::make_shared<RoutineStatus>();
  WaitKind kind = WaitKind::None;
  double due = 0;          // for Seconds (scaled) and RealSeconds (unscaled)
  uint64_t filedFrame = 0;
  uint64_t filedEpoch = 0;
  bool running = false;
};

// due is in scaled time, and a period of zero or less means a single call.
struct Scheduler::Pending {
  Ref<Behaviour> target;
  const Behaviour* key;  // identity for cancel, even after the target is gone
  std::string op;
  double due;
  double period;
  bool cancelled = false;
};

// The child becomes a routine of its own under the parent's owner and runs immediately. If it has
// to wait, the parent waits on the child's status. A stopped child counts as done too, so the
// parent then carries on.
bool Coroutine::await_suspend(Handle parent) {
  auto& pp = parent.promise();
  CoroutineHandle child = pp.scheduler->Start(*pp.owner, std::move(*this));
  if (child.done()) return false;  // finished without waiting: carry on at once
  pp.wait = {WaitKind::Routine, 0, {}, child.status()};
  return true;
}

Scheduler::Scheduler(const Time& time, Log& log) : time_(time), log_(log) {}

Scheduler::~Scheduler() {
  for (auto& r : routines_)
    if (r->h) r->h.destroy();
}

CoroutineHandle Scheduler::Start(Behaviour& owner, Coroutine c) {
  auto r = std::make_unique<Routine>();
  r->h = c.Release();
  if (!r->h) return {};
  r->owner = &owner;
  r->object = &owner.gameObject();
  r->h.promise().scheduler = this;
  r->h.promise().owner = &owner;
  // Resumed code may start more coroutines and grow the vector; the reference stays good because
  // it names the heap object, not the vector slot.
  Routine& ref = *r;
  CoroutineHandle handle(r->status);
  routines_.push_back(std::move(r));
  Resume(ref);
  return handle;
}

void Scheduler::Resume(Routine& r) {
  CURB_ASSERT(r.h && !r.running && !r.h.done(), "resuming a sequence that is finished or already running");
  // Cleared so that a suspension which files no wait reads as None below, instead of repeating the
  // previous wait.
  r.h.promise().wait = {};
  r.running = true;
  r.h.resume();
  r.running = false;
  // A stop requested while the code was running only marked the status; the frame can be destroyed
  // now that control is back here.
  if (r.status->stopped || r.h.done()) {
    Finish(r, r.status->stopped);
    return;
  }
  const Wait& w = r.h.promise().wait;
  r.kind = w.kind;
  r.filedFrame = time_.frameCount;
  r.filedEpoch = epoch_;
  // Waiting 1.5 seconds at time 10 gives a due time of 11.5.
  if (w.kind == WaitKind::Seconds) r.due = time_.time + w.seconds;
  if (w.kind == WaitKind::RealSeconds) r.due = time_.unscaledTime + w.seconds;
  if (w.kind == WaitKind::None) r.kind = WaitKind::NextFrame;  // a bare suspension
}

void Scheduler::Finish(Routine& r, bool stopped) {
  r.status->done = true;
  r.status->stopped = stopped;
  if (r.running) return;  // destroyed when it next suspends
  if (r.h) r.h.destroy();
  // The empty handle is what marks the entry for Compact.
  r.h = {};
}

bool Scheduler::Eligible(const Routine& r, WaitKind phase) const {
  // A routine that suspends during pass 5 has filedEpoch 5 and is refused until pass 6, so one
  // pass cannot resume it twice.
  if (!r.h || r.running || r.filedEpoch >= epoch_) return false;
  const Wait& w = r.h.promise().wait;
  switch (phase) {
    case WaitKind::FixedStep:
      return r.kind == WaitKind::FixedStep;
    case WaitKind::EndOfFrame:
      return r.kind == WaitKind::EndOfFrame;
    default:
      break;
  }
  switch (r.kind) {
    // Filed in frame 7, it goes on from frame 8, however many passes frame 7 still has.
    case WaitKind::NextFrame: return r.filedFrame < time_.frameCount;
    case WaitKind::Seconds: return time_.time >= r.due;
    case WaitKind::RealSeconds: return time_.unscaledTime >= r.due;
    case WaitKind::Until: return !w.until || w.until();
    case WaitKind::Routine: return !w.other || w.other->done;
    default: return false;
  }
}

void Scheduler::Phase(WaitKind phase) {
  ++epoch_;
  // Counts nested passes, so that only the outermost one compacts and the indexes of the others
  // stay valid.
  ++depth_;
  // The count is fixed up front: routines started during the pass have already run to their first
  // wait and are left for a later pass.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    Routine& r = *routines_[i];
    if (!r.h) continue;
    if (!r.owner) {  // the behaviour went away without telling us
      Finish(r, true);
      continue;
    }
    if (Eligible(r, phase)) Resume(r);
  }
  CURB_ASSERT(depth_ > 0, "a phase pass ended that never began");
  if (--depth_ == 0) Compact();
}

void Scheduler::ResumeFixed() { Phase(WaitKind::FixedStep); }
void Scheduler::ResumeFrame() { Phase(WaitKind::NextFrame); }
void Scheduler::ResumeEndOfFrame() { Phase(WaitKind::EndOfFrame); }

void Scheduler::Compact() {
  CURB_ASSERT(depth_ == 0, "compacting the sequences while a phase pass walks them");
  std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) { return !r->h; });
}

size_t Scheduler::runningCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](auto& r) { return r->h && !r->status->done; }));
}

// A coroutine may stop itself: Finish then only marks it, and its code runs on until it next
// suspends.
void Scheduler::Stop(const CoroutineHandle& h) {
  if (!h.status()) return;
  for (auto& r : routines_)
    if (r->h && r->status == h.status()) Finish(*r, true);
}

void Scheduler::StopAll(const Behaviour& owner) {
  for (auto& r : routines_)
    if (r->h && r->owner.get() == &owner) Finish(*r, true);
}

void Scheduler::StopAllOn(const GameObject& obj) {
  // The owner is tested first because object is a bare address, which another object could be
  // using once the owner is gone.
  for (auto& r : routines_)
    if (r->h && r->owner && r->object == &obj) Finish(*r, true);
}

void Scheduler::Invoke(Behaviour& target, std::string_view op, double delay, double period) {
  const OperationTable* t = target.operations();
  // The lookup only reports unknown names early; the operation is called by name again when it
  // falls due.
  if (!t || !t->Find(op)) {
    log_.Error("Trying to Invoke method: " + std::string(target.typeName()) + "." + std::string(op) +
               " couldn't be called.");
    return;
  }
  invokes_.push_back(std::make_unique<Pending>(
      Pending{&target, &target, std::string(op), time_.time + std::max(0.0, delay), period}));
}

void Scheduler::CancelInvoke(const Behaviour& target, std::string_view op) {
  // Entries are only flagged, since RunInvokes may be walking the list; it erases them at its end.
  // An empty name cancels every call on the target.
  for (auto& p : invokes_)
    if (p->key == &target && (op.empty() || p->op == op)) p->cancelled = true;
}

bool Scheduler::IsInvoking(const Behaviour& target, std::string_view op) const {
  for (auto& p : invokes_)
    if (!p->cancelled && p->target && p->key == &target && (op.empty() || p->op == op)) return true;
  return false;
}

void Scheduler::RunInvokes() {
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    Pending& p = *invokes_[i];
    if (p.cancelled || time_.time < p.due) continue;
    Behaviour* b = p.target.get();
    if (!b) {
      p.cancelled = true;
      continue;
    }
    // Settled before the call, so an operation can cancel its own repetition. The next due time
    // counts from the last one, not from now: due 2.0 with period 0.5, run at 2.1, gives 2.5.
    // After a long frame, missed repeats catch up one per pass.
    if (p.period > 0) p.due += p.period;
    else p.cancelled = true;
    b->Call(p.op);
  }
  std::erase_if(invokes_, [](const std::unique_ptr<Pending>& p) { return p->cancelled || !p->target; });
}

}  // namespace engine
