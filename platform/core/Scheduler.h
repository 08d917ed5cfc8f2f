#pragma once
// Resume points of timed sequences and the table of scheduled invokes.
// The engine calls the Resume* phases in frame order (see Engine::Tick):
//   fixed step  -> ResumeFixed()        sequences waiting for FixedStep
//   after Update -> RunInvokes(), ResumeFrame()   NextFrame, Seconds,
//                  RealSeconds, Until and waits on other sequences
//   end of frame -> ResumeEndOfFrame()  sequences waiting for EndOfFrame
// A sequence is never resumed in the same phase pass that filed its wait, so
// `co_await EndOfFrame()` inside an end-of-frame resume waits a whole frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Operation.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace engine {

class Log;
class GameObject;

class Scheduler {
 public:
  Scheduler(const Time& time, Log& log);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  CoroutineHandle Start(Behaviour& owner, Coroutine c);
  void Stop(const CoroutineHandle& h);
  void StopAll(const Behaviour& owner);
  void StopAllOn(const GameObject& obj);

  void ResumeFixed();
  void ResumeFrame();
  void ResumeEndOfFrame();
  size_t runningCount() const;

  // Invokes run in scaled time and keep running while the behaviour is
  // disabled; they end with the behaviour. period <= 0 means once.
  void Invoke(Behaviour& target, std::string_view op, double delay, double period = -1);
  void CancelInvoke(const Behaviour& target, std::string_view op = {});
  bool IsInvoking(const Behaviour& target, std::string_view op = {}) const;
  void RunInvokes();

 private:
  struct Routine;
  struct Pending;
  bool Eligible(const Routine& r, WaitKind phase) const;
  void Resume(Routine& r);
  void Finish(Routine& r, bool stopped);
  void Phase(WaitKind phase);
  void Compact();

  const Time& time_;
  Log& log_;
  std::vector<std::unique_ptr<Routine>> routines_;
  std::vector<std::unique_ptr<Pending>> invokes_;
  uint64_t epoch_ = 0;  // one per phase pass
  int depth_ = 0;       // phase passes in progress; compaction waits for 0
};

}  // namespace engine
