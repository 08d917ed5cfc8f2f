#pragma once
// Timed sequences as C++20 coroutines. A behaviour starts one with
// StartCoroutine; it runs at once up to its first wait and is then resumed by
// the scheduler at the resume point its wait names (see Scheduler.h). The
// scheduler owns the coroutine frame: it is destroyed when the sequence ends,
// is stopped, or its behaviour's object is deactivated or destroyed.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Scheduler;
class Behaviour;

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, FixedStep, Until, Routine };

// Shared between the scheduler's record and every handle to the sequence.
struct RoutineStatus {
  bool done = false;     // ended, by finishing or by being stopped
  bool stopped = false;  // ended early
};

struct Wait {
  WaitKind kind = WaitKind::None;
  double seconds = 0;              // for Seconds and RealSeconds
  std::function<bool()> until;     // for Until
  std::shared_ptr<RoutineStatus> other;  // for Routine
};

class Coroutine {
 public:
  struct promise_type {
    Wait wait;
    Scheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;  // valid while the frame runs: the scheduler stops it first

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // no exceptions across the frame loop
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Coroutine() {
    if (h_) h_.destroy();
  }

  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // `co_await Child()` runs the child as a sequence of the same behaviour and
  // resumes the caller after the child has ended.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  explicit Coroutine(Handle h) : h_(h) {}
  Handle h_;
};

// What StartCoroutine returns: lets the caller stop the sequence or wait for it.
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(std::shared_ptr<RoutineStatus> s) : status_(std::move(s)) {}
  bool done() const { return !status_ || status_->done; }
  const std::shared_ptr<RoutineStatus>& status() const { return status_; }

  bool await_ready() const noexcept { return done(); }
  void await_suspend(Coroutine::Handle h) const {
    h.promise().wait = {WaitKind::Routine, 0, {}, status_};
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineStatus> status_;
};

struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// Resumes after the next frame's Update.
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}, {}}}; }
// Resumes after this frame has been rendered.
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}, {}}}; }
// Scaled seconds: does not advance while the time scale is 0.
inline WaitAwaiter WaitSeconds(double s) { return {{WaitKind::Seconds, s, {}, {}}}; }
// Real seconds, regardless of the time scale.
inline WaitAwaiter WaitRealSeconds(double s) { return {{WaitKind::RealSeconds, s, {}, {}}}; }
// Resumes after the next physics step.
inline WaitAwaiter FixedStep() { return {{WaitKind::FixedStep, 0, {}, {}}}; }
// Checked once a frame after Update; resumes the first frame it holds.
inline WaitAwaiter WaitUntil(std::function<bool()> cond) {
  return {{WaitKind::Until, 0, std::move(cond), {}}};
}

}  // namespace engine
