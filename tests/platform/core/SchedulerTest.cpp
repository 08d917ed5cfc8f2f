// Time, fixed steps, coroutine waits, invokes and operations by name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::SceneFixture;

namespace {

// Counts calls and runs whatever sequence a test hands it.
class Counter : public Behaviour {
 public:
  std::string_view typeName() const override { return "Counter"; }
  // The table is a function-local static, so it is built on the first call and shared by every
  // Counter. Its strings are the names that Invoke, Call and SendMessage take in the tests below,
  // so renaming a method changes nothing there unless its string changes too. "Over" is added
  // twice on purpose; the argument decides which one runs.
  const OperationTable* operations() const override {
    static const OperationTable t = OperationsOf<Counter>()
                                        .Add("Tick", &Counter::TickOp)
                                        .Add("AddInt", &Counter::AddInt)
                                        .Add("SetName", &Counter::SetName)
                                        .Add("Flag", &Counter::Flag)
                                        .Add("Seq", &Counter::Seq)
                                        .Add("Over", &Counter::OverNone)
                                        .Add("Over", &Counter::OverFloat)
                                        .Build();
    return &t;
  }
  void FixedUpdate() override { ++fixed; }
  void TickOp() { ++ticks; }
  void AddInt(int v) { sum += v; }
  void SetName(const std::string& s) { label = s; }
  void Flag(bool b) { flag = b; }
  void OverNone() { label = "none"; }
  // The label holds tenths cut to a whole number, which avoids comparing float text: 0.5 becomes
  // "float 5". 0.7f * 10 rounds to exactly 7 in float arithmetic before the cast.
  void OverFloat(float f) { label = "float " + std::to_string(static_cast<int>(f * 10)); }
  // secs is taken by value, so the coroutine frame keeps its own copy across the wait. ticks rises
  // only once the wait is over, which lets a test tell a started sequence from a finished one.
  Coroutine Seq(float secs) {
    co_await WaitSeconds(secs);
    ++ticks;
  }
  int fixed = 0, ticks = 0, sum = 0;
  bool flag = false;
  std::string label;
};

struct Guard {  // notes when a coroutine frame is destroyed
  bool* flag;
  ~Guard() { *flag = true; }
};

// Each test gets its own engine with one object carrying one Counter. The SceneFixture base is
// complete before this constructor's body runs, so StartScene can be called there, and the builder
// it is given fills in c and obj.
struct SchedulerFixture : SceneFixture {
  Counter* c = nullptr;
  GameObject* obj = nullptr;
  SchedulerFixture() {
    StartScene([this](Scene& s) {
      obj = &s.CreateObject("Obj");
      c = &obj->AddComponent<Counter>();
    });
  }
};

TEST(Time, DeltaIsCappedScaledAndFixedStepsFollowScaledTime) {
  SchedulerFixture f;
  f.Frames(60);
  EXPECT_EQ(f.c->fixed, 50);  // 1 s at 50 Hz
  EXPECT_EQ(f.engine.time().frameCount, 60u);
  f.engine.Tick(5.f);  // a stall is cut to 1/3 s
  EXPECT_FLOAT_EQ(f.engine.time().deltaTime, 1.f / 3.f);
  // Scaling touches deltaTime but not unscaledDeltaTime: a 0.1 s tick at half speed gives 0.05 and
  // 0.1.
  f.engine.time().timeScale = 0.5f;
  f.engine.Tick(0.1f);
  EXPECT_FLOAT_EQ(f.engine.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(f.engine.time().unscaledDeltaTime, 0.1f);
  // At scale 0 frames still run, but scaled time stands still, so no fixed step falls due. The
  // time is compared exactly, since adding zero must not change it.
  f.engine.time().timeScale = 0;
  int fixedBefore = f.c->fixed;
  double t = f.engine.time().time;
  f.Frames(30);
  EXPECT_EQ(f.c->fixed, fixedBefore);
  EXPECT_EQ(f.engine.time().time, t);
}

TEST(Time, TimeScaleZeroStopsSecondsWaitsAndInvokesButNotFrameWaits) {
  // Declared before the fixture and therefore destroyed after it, because the coroutines keep a
  // reference to this vector.
  std::vector<std::string> ev;
  SchedulerFixture f;
  // The vector is passed as a parameter, not captured. A coroutine frame stores its parameters,
  // while captures stay in the lambda object, and this one is a temporary gone before the first
  // resume.
  f.c->StartCoroutine([](std::vector<std::string>& e) -> Coroutine {
    co_await WaitSeconds(0.1);
    e.push_back("seconds");
  }(ev));
  f.c->StartCoroutine([](std::vector<std::string>& e) -> Coroutine {
    co_await NextFrame();
    e.push_back("frame");
    co_await EndOfFrame();
    e.push_back("end");
    co_await WaitRealSeconds(0.1);
    e.push_back("real");
    // This wait is reached while the scale is still 0, so it stays pending: no fixed step runs
    // until the scale is put back.
    co_await FixedStep();
    e.push_back("fixed");
  }(ev));
  f.c->Invoke("Tick", 0.1f);
  f.engine.time().timeScale = 0;
  f.Seconds(1);
  EXPECT_THAT(ev, ElementsAre("frame", "end", "real"));
  EXPECT_EQ(f.c->ticks, 0);
  f.engine.time().timeScale = 1;
  // The first fixed step comes well before 0.1 s of scaled time has passed, so "fixed" precedes
  // "seconds". The invoke counts the same scaled time and fires in this stretch as well.
  f.Seconds(0.2);
  EXPECT_THAT(ev, ElementsAre("frame", "end", "real", "fixed", "seconds"));
  EXPECT_EQ(f.c->ticks, 1);
}

TEST(Coroutines, RunAtOnceToTheFirstWaitAndResumeInFrameOrder) {
  std::vector<std::string> ev;
  SchedulerFixture f;
  auto seq = [](std::vector<std::string>& e) -> Coroutine {
    e.push_back("run");
    co_await NextFrame();
    e.push_back("next");
    co_await EndOfFrame();
    e.push_back("end");
    co_await EndOfFrame();  // filed during the end-of-frame pass: a whole frame later
    e.push_back("end2");
  };
  f.c->StartCoroutine(seq(ev));
  EXPECT_THAT(ev, ElementsAre("run"));
  // One frame covers both waits: the next-frame resume comes first, and the end-of-frame wait it
  // files is served by the same frame's final pass.
  f.Frames(1);
  EXPECT_THAT(ev, ElementsAre("run", "next", "end"));
  f.Frames(1);
  EXPECT_THAT(ev, ElementsAre("run", "next", "end", "end2"));
}

TEST(Coroutines, ChildSequencesConditionsAndHandles) {
  std::vector<std::string> ev;
  SchedulerFixture f;
  bool go = false;
  auto child = [](std::vector<std::string>& e) -> Coroutine {
    co_await WaitSeconds(0.5);
    e.push_back("child");
  };
  auto instant = [](std::vector<std::string>& e) -> Coroutine {
    e.push_back("instant");
    co_return;
  };
  // Capturing by reference works here because the closure has a name and outlives the coroutine.
  // instant never suspends, so the parent carries on past it inside the StartCoroutine call and
  // first stops in child.
  auto parent = [&](std::vector<std::string>& e) -> Coroutine {
    co_await instant(e);
    e.push_back("after instant");
    co_await child(e);
    e.push_back("after child");
    // The condition is false when first reached and is tested again as frames run, so the handle
    // stays unfinished until go is set and one more frame passes.
    co_await WaitUntil([&] { return go; });
    e.push_back("go");
  };
  CoroutineHandle h = f.c->StartCoroutine(parent(ev));
  EXPECT_THAT(ev, ElementsAre("instant", "after instant"));
  f.Seconds(1);
  EXPECT_THAT(ev, ElementsAre("instant", "after instant", "child", "after child"));
  EXPECT_FALSE(h.done());
  go = true;
  f.Frames(1);
  EXPECT_TRUE(h.done());
  EXPECT_EQ(ev.back(), "go");
}

TEST(Coroutines, DeactivatingOrDestroyingTheObjectStopsThemButDisablingTheBehaviourDoesNot) {
  struct Case {
    const char* name;
    std::function<void(SchedulerFixture&)> act;
    bool keepsRunning;
    int stepsAfter;  // a deferred destroy lets the current frame finish
  };
  const Case cases[] = {
      {"disable behaviour", [](SchedulerFixture& f) { f.c->setEnabled(false); }, true, 5},
      {"deactivate object", [](SchedulerFixture& f) { f.obj->SetActive(false); }, false, 2},
      {"deactivate parent", [](SchedulerFixture& f) {
         GameObject& p = f.scene().CreateObject("Parent");
         // The object is parented first, so that switching the parent off reaches it through the
         // hierarchy and not through its own active flag.
         f.obj->SetParent(&p);
         p.SetActive(false);
       }, false, 2},
      {"destroy object", [](SchedulerFixture& f) { f.engine.Destroy(f.obj); }, false, 3},
      {"stop all", [](SchedulerFixture& f) { f.c->StopAllCoroutines(); }, false, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SchedulerFixture f;
    int steps = 0;
    bool frameGone = false;
    CoroutineHandle h = f.c->StartCoroutine([](int& n, bool& gone) -> Coroutine {
      // The loop has no exit, so g can only be destroyed together with the suspended frame. That
      // makes it a witness that stopping frees the frame and does not merely skip it.
      Guard g{&gone};
      for (;;) {
        co_await NextFrame();
        ++n;
      }
    }(steps, frameGone));
    f.Frames(2);
    EXPECT_EQ(steps, 2);
    k.act(f);
    f.Frames(3);
    // Two steps ran before the act. Left running, three more frames make 5; stopped at once it
    // stays at 2; the deferred destroy allows one more, making 3.
    EXPECT_EQ(steps, k.stepsAfter);
    EXPECT_EQ(frameGone, !k.keepsRunning);  // locals are released when stopped
    EXPECT_EQ(h.done(), !k.keepsRunning);
  }
}

TEST(Coroutines, AnInactiveObjectCannotStartOne) {
  SchedulerFixture f;
  f.obj->SetActive(false);
  // A refused start still returns a handle, and that handle already reads as done. The reason goes
  // to the log.
  CoroutineHandle h = f.c->StartCoroutine([]() -> Coroutine { co_await NextFrame(); }());
  EXPECT_TRUE(h.done());
  EXPECT_TRUE(f.engine.log().Contains("is inactive"));
}

TEST(Invokes, OnceRepeatingCancelAndDisabledTargets) {
  SchedulerFixture f;
  f.c->InvokeRepeating("Tick", 0.1f, 0.25f);
  f.c->setEnabled(false);  // keeps running while disabled
  EXPECT_TRUE(f.c->IsInvoking("Tick"));
  // A fifth call would be due at 1.1 s, so stopping at 1.05 leaves room on both sides.
  f.Seconds(1.05);         // fires at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(f.c->ticks, 4);
  f.c->CancelInvoke("Tick");
  EXPECT_FALSE(f.c->IsInvoking("Tick"));
  f.Seconds(1);
  EXPECT_EQ(f.c->ticks, 4);
  f.c->Invoke("Nope", 0);
  EXPECT_TRUE(f.engine.log().Contains("Counter.Nope couldn't be called"));
  f.c->InvokeRepeating("Tick", 0, 0.1f);
  f.engine.Destroy(f.c);
  f.Seconds(0.5);  // ends with its behaviour, no crash
}

TEST(Operations, CallByNameConvertsArgumentsAndReportsFailures) {
  SchedulerFixture f;
  EXPECT_EQ(f.c->Call("AddInt", std::string("41")), CallResult::Ok);
  EXPECT_EQ(f.c->Call("AddInt", 1), CallResult::Ok);
  EXPECT_EQ(f.c->sum, 42);
  // The whole text has to convert: trailing letters, "nan" and a leading space are each refused as
  // a bad argument, and the operation does not run.
  EXPECT_EQ(f.c->Call("AddInt", std::string("4x")), CallResult::BadArgument);
  EXPECT_EQ(f.c->Call("Seq", std::string("nan")), CallResult::BadArgument);
  EXPECT_EQ(f.c->Call("Seq", std::string(" 1")), CallResult::BadArgument);
  EXPECT_EQ(f.c->Call("SetName", std::string("a b")), CallResult::Ok);
  EXPECT_EQ(f.c->label, "a b");
  EXPECT_EQ(f.c->Call("Flag", std::string("true")), CallResult::Ok);
  EXPECT_TRUE(f.c->flag);
  EXPECT_EQ(f.c->Call("Missing"), CallResult::NoSuchOperation);
  // An operation that returns a sequence starts it.
  EXPECT_EQ(f.c->Call("Seq", std::string("0.5")), CallResult::Ok);
  // ticks is still 0 before this, as the refused Seq calls above started nothing. The 0.5 s wait
  // ends within these 0.6 s.
  f.Seconds(0.6);
  EXPECT_EQ(f.c->ticks, 1);
  // Overloads on the argument: no argument, a float, or script text for a float.
  EXPECT_EQ(f.c->Call("Over"), CallResult::Ok);
  EXPECT_EQ(f.c->label, "none");
  EXPECT_EQ(f.c->Call("Over", 0.5f), CallResult::Ok);
  EXPECT_EQ(f.c->label, "float 5");
  EXPECT_EQ(f.c->Call("Over", std::string("0.7")), CallResult::Ok);
  EXPECT_EQ(f.c->label, "float 7");
  // With two Counters on the object, SendMessage reaches both and returns how many took the
  // message; an unknown name gives 0.
  f.obj->AddComponent<Counter>();
  EXPECT_EQ(f.obj->SendMessage("Tick"), 2);
  EXPECT_EQ(f.obj->SendMessage("Missing"), 0);
}

}  // namespace
