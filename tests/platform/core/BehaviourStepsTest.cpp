// Which steps and contact callbacks a behaviour gets is read from its class:
// overriding a step (and calling the empty base from it) keeps it listed,
// not declaring one keeps it off the list from the start.

#include <gtest/gtest.h>

#include "platform/core/BehaviourSteps.h"
#include "platform/core/Engine.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

struct Counts {
  int fixed = 0, update = 0, late = 0;
};

// Every step counts and then calls the base, as a subclass that "also does
// what the base does" would write it.
class CallsBase : public Behaviour {
 public:
  explicit CallsBase(Counts* c) : c_(c) {}
  std::string_view typeName() const override { return "CallsBase"; }
  void FixedUpdate() override {
    ++c_->fixed;
    Behaviour::FixedUpdate();
  }
  void Update() override {
    ++c_->update;
    Behaviour::Update();
  }
  void LateUpdate() override {
    ++c_->late;
    Behaviour::LateUpdate();
  }
  void OnCollisionEnter(const Collision& c) override { Behaviour::OnCollisionEnter(c); }

 private:
  Counts* c_;
};

// Declares nothing itself: inherits CallsBase's steps.
class InheritsSteps : public CallsBase {
 public:
  using CallsBase::CallsBase;
  std::string_view typeName() const override { return "InheritsSteps"; }
};

// Its Update is private: the name cannot be taken from outside, which must
// still count as declaring it.
class PrivateUpdate : public Behaviour {
 public:
  explicit PrivateUpdate(Counts* c) : c_(c) {}
  std::string_view typeName() const override { return "PrivateUpdate"; }

 private:
  void Update() override { ++c_->update; }
  Counts* c_;
};

class Stepless : public Behaviour {
 public:
  std::string_view typeName() const override { return "Stepless"; }
  void Start() override { started = true; }
  bool started = false;
};

class TriggerExitOnly : public Behaviour {
 public:
  std::string_view typeName() const override { return "TriggerExitOnly"; }
  void OnTriggerExit(const Contact&) override {}
};

TEST(BehaviourSteps, AnOverrideThatCallsTheBaseStepKeepsGettingItEveryFrame) {
  Counts base, inherited, hidden;
  SceneFixture f;
  f.StartScene([&](Scene& s) {
    s.CreateObject("Base").AddComponent<CallsBase>(&base);
    s.CreateObject("Inherited").AddComponent<InheritsSteps>(&inherited);
    s.CreateObject("Hidden").AddComponent<PrivateUpdate>(&hidden);
  });
  f.Frames(1);  // Starts, then the first steps
  const Counts first = base;
  f.Frames(10);
  for (const Counts* c : {&base, &inherited}) {
    EXPECT_EQ(c->update - first.update, 10);
    EXPECT_EQ(c->late - first.late, 10);
    EXPECT_GT(c->fixed, first.fixed);  // fixed steps go by scaled time owed, not by frame
  }
  EXPECT_EQ(hidden.update, base.update);
}

TEST(BehaviourSteps, AClassWithoutAStepIsNeverOnThatStepsList) {
  Counts base;
  Stepless* none = nullptr;
  SceneFixture f;
  f.StartScene([&](Scene& s) {
    s.CreateObject("Base").AddComponent<CallsBase>(&base);
    none = &s.CreateObject("None").AddComponent<Stepless>();
    s.CreateObject("Hidden").AddComponent<PrivateUpdate>(&base);
  });
  f.Frames(2);
  ASSERT_TRUE(none->started);  // live like the others, only not listed
  EXPECT_EQ(f.engine.lists().liveCount(), 3u);
  EXPECT_EQ(f.engine.lists().listedFor(BehaviourLists::kFixed), 1u);
  EXPECT_EQ(f.engine.lists().listedFor(BehaviourLists::kUpdate), 2u);
  EXPECT_EQ(f.engine.lists().listedFor(BehaviourLists::kLate), 1u);
}

TEST(BehaviourSteps, ContactCallbacksAreKnownFromTheClassBeforeAnyContact) {
  struct Case {
    const char* name;
    BehaviourSteps steps;
    bool fixed, update, late;
    unsigned char contacts;
  };
  const Case cases[] = {
      {"CallsBase", StepsOf<CallsBase>(), true, true, true, 1u << Behaviour::CollisionEnter},
      {"InheritsSteps", StepsOf<InheritsSteps>(), true, true, true, 1u << Behaviour::CollisionEnter},
      {"PrivateUpdate", StepsOf<PrivateUpdate>(), false, true, false, 0},
      {"Stepless", StepsOf<Stepless>(), false, false, false, 0},
      {"TriggerExitOnly", StepsOf<TriggerExitOnly>(), false, false, false, 1u << Behaviour::TriggerExit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.steps.fixedUpdate, c.fixed);
    EXPECT_EQ(c.steps.update, c.update);
    EXPECT_EQ(c.steps.lateUpdate, c.late);
    EXPECT_EQ(c.steps.contacts, c.contacts);
  }

  SceneFixture f;
  TriggerExitOnly* exits = nullptr;
  f.StartScene([&](Scene& s) { exits = &s.CreateObject("Exits").AddComponent<TriggerExitOnly>(); });
  EXPECT_TRUE(exits->TakesContact(Behaviour::TriggerExit));
  for (auto other : {Behaviour::TriggerEnter, Behaviour::TriggerStay, Behaviour::CollisionEnter,
                     Behaviour::CollisionStay, Behaviour::CollisionExit})
    EXPECT_FALSE(exits->TakesContact(other));
}

}  // namespace
