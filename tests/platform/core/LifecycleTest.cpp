// Lifecycle order, activation, destruction and weak handles.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::Probe;
using testing_support::SceneFixture;

namespace {

// Builds small scenes whose behaviours write each callback into a shared event list, runs frames,
// and compares the list with the exact order expected. Without drops the events that contain a
// given text and keeps the order of the others, so a test can leave out callbacks it does not pin
// down. The builder passed to StartScene only puts objects together; their callbacks come after it
// returns, and Start waits for the next frame. Tests that destroy objects hold a Ref, which reads
// null once its object is gone, where a raw pointer would dangle.
std::vector<std::string> Without(const std::vector<std::string>& ev, std::string_view what) {
  std::vector<std::string> out;
  for (auto& e : ev)
    if (e.find(what) == std::string::npos) out.push_back(e);
  return out;
}

// Awake and OnEnable run as a pair for one component before the next one is touched, going down
// through children before the next root: a1, a2, b, then c. Start, Update and LateUpdate instead
// each run through all the behaviours before the next step begins.
TEST(Lifecycle, BuiltSceneAwakensInHierarchyOrderBeforeAnyStart) {
  std::vector<std::string> ev;  // outlives the engine, whose teardown still reports
  SceneFixture f;
  f.StartScene([&](Scene& s) {
    GameObject& a = s.CreateObject("A");
    a.AddComponent<Probe>("a1", &ev);
    a.AddComponent<Probe>("a2", &ev);
    a.CreateChild("B").AddComponent<Probe>("b", &ev);
    GameObject& c = s.CreateObject("C");
    c.AddComponent<Probe>("c", &ev).setEnabled(false);  // awakened, never enabled
    GameObject& d = s.CreateObject("D");
    d.AddComponent<Probe>("d", &ev);
    d.SetActive(false);  // nothing at all
    ev.push_back("built");
  });
  ev.push_back("activated");
  f.Frames(1);
  // Fixed steps follow the time owed rather than the frame count, so their events are filtered out
  // of the exact order.
  EXPECT_THAT(Without(ev, "Fixed"),
              ElementsAre("built", "a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake",
                          "b.OnEnable", "c.Awake", "activated", "a1.Start", "a2.Start", "b.Start",
                          "a1.Update", "a2.Update", "b.Update", "a1.LateUpdate", "a2.LateUpdate",
                          "b.LateUpdate"));
}

TEST(Lifecycle, InstantiatedTemplateAwakensInsideInstantiateAndStartsBeforeItsFirstUpdate) {
  std::vector<std::string> ev;  // outlives the engine, whose teardown still reports
  SceneFixture f;
  // Registering runs nothing: "template built" is expected after "before", so the builder runs
  // inside Instantiate, and the new objects awaken once it has returned.
  f.engine.resources().AddTemplate("T", [&](GameObject& root) {
    root.AddComponent<Probe>("t", &ev);
    root.CreateChild("Child").AddComponent<Probe>("tc", &ev);
    ev.push_back("template built");
  });
  f.StartScene([](Scene&) {});
  f.Frames(1);
  ev.push_back("before");
  GameObject* obj = f.engine.Instantiate("T");
  ev.push_back("after");
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->name(), "T");
  f.Frames(1);
  EXPECT_THAT(Without(ev, "Fixed"),
              ElementsAre("before", "template built", "t.Awake", "t.OnEnable", "tc.Awake", "tc.OnEnable",
                          "after", "t.Start", "tc.Start", "t.Update", "tc.Update", "t.LateUpdate",
                          "tc.LateUpdate"));
  EXPECT_EQ(f.engine.Instantiate("missing"), nullptr);
  EXPECT_TRUE(f.engine.log().Contains("no template named 'missing'"));
}

// Callbacks follow the combined state of the component and its parents, not each call. The three
// OnEnable events come from the first activation, the re-enable, and the last setEnabled(true).
TEST(Lifecycle, EnableDisableAndActivationPairUpAndStartRunsOnce) {
  std::vector<std::string> ev;  // outlives the engine, whose teardown still reports
  SceneFixture f;
  Probe* p = nullptr;
  GameObject* parent = nullptr;
  f.StartScene([&](Scene& s) {
    parent = &s.CreateObject("P");
    p = &parent->CreateChild("C").AddComponent<Probe>("p", &ev);
    p->quietFrames = true;
  });
  f.Frames(1);
  p->setEnabled(false);
  p->setEnabled(true);
  parent->SetActive(false);  // parent deactivation reaches the child
  EXPECT_FALSE(p->isActiveAndEnabled());
  p->setEnabled(false);  // while inactive: no callback
  // The parent is active again but the component is still switched off, so OnEnable has to wait
  // for the next line.
  parent->SetActive(true);
  p->setEnabled(true);
  f.Frames(2);
  EXPECT_THAT(ev, ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnEnable", "p.OnDisable",
                              "p.OnEnable"));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadNullAfter) {
  std::vector<std::string> ev;  // outlives the engine, whose teardown still reports
  SceneFixture f;
  GameObject* obj = nullptr;
  f.StartScene([&](Scene& s) {
    obj = &s.CreateObject("Doomed");
    obj->AddComponent<Probe>("d", &ev).quietFrames = true;
    obj->CreateChild("Kid").AddComponent<Probe>("k", &ev).quietFrames = true;
  });
  f.Frames(1);
  // Taken while everything is alive; after the frame that destroys them, obj must not be
  // dereferenced and only these handles can be asked.
  Ref<GameObject> handle(obj);
  Ref<Behaviour> probe(obj->GetComponent<Probe>());
  Ref<Behaviour> kid(obj->FindChild("Kid")->GetComponent<Probe>());
  f.engine.Destroy(obj);
  EXPECT_TRUE(handle);  // still there for the rest of the frame
  f.Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(kid);
  EXPECT_EQ(probe, nullptr);
  // The child is torn down completely before its parent's component, the reverse of the order in
  // which they awakened.
  EXPECT_THAT(Without(ev, "Start"),
              ElementsAre("d.Awake", "d.OnEnable", "k.Awake", "k.OnEnable", "k.OnDisable", "k.OnDestroy",
                          "d.OnDisable", "d.OnDestroy"));
  EXPECT_TRUE(f.scene().roots().empty());
}

TEST(Lifecycle, DelayedDestroyWaitsScaledSecondsAndComponentDestroyKeepsTheObject) {
  SceneFixture f;
  GameObject* obj = nullptr;
  f.StartScene([&](Scene& s) {
    obj = &s.CreateObject("O");
    obj->AddComponent<Probe>("p", nullptr);
  });
  Ref<GameObject> handle(obj);
  Ref<Probe> comp(obj->GetComponent<Probe>());
  // No delay here, so the component goes at the end of the coming frame, while the object's own
  // one second is still running.
  f.engine.Destroy(comp.get());
  f.engine.Destroy(obj, 1.0f);
  f.Frames(1);
  EXPECT_FALSE(comp);
  EXPECT_TRUE(handle);
  // With frames of 1/60 s, this reaches about 0.92 s, short of the 1 s delay; the next 0.2 s takes
  // it to about 1.12 s.
  f.Seconds(0.9);
  EXPECT_TRUE(handle);
  f.Seconds(0.2);
  EXPECT_FALSE(handle);
}

// A static single instance pattern: a field that pointed at a destroyed
// behaviour reads as absent.
TEST(Lifecycle, SingleInstanceFieldReadsAbsentOnceItsBehaviourIsGone) {
  SceneFixture f;
  GameObject* obj = nullptr;
  f.StartScene([&](Scene& s) { obj = &s.CreateObject("Single"); });
  static Ref<Probe> instance;
  instance = &obj->AddComponent<Probe>("s", nullptr);
  EXPECT_TRUE(instance);
  // Takes effect within the call, so the handle is checked without running a frame.
  f.engine.DestroyImmediate(obj);
  EXPECT_FALSE(instance);
  // The static lives on after the test and its engine, so it is emptied here.
  instance.reset();
}

TEST(Lifecycle, SurvivingObjectsOutliveSceneLoadsAndKeepRunning) {
  std::vector<std::string> ev;  // outlives the engine, whose teardown still reports
  SceneFixture f;
  int next = f.engine.scenes().Add({"Next", {[](Scene& s) { s.CreateObject("InNext"); }}});
  GameObject* keeper = nullptr;
  GameObject* goner = nullptr;
  f.StartScene([&](Scene& s) {
    keeper = &s.CreateObject("Keeper");
    keeper->CreateChild("Part").AddComponent<Probe>("keep", &ev).quietFrames = true;
    goner = &s.CreateObject("Goner");
    goner->AddComponent<Probe>("gone", &ev).quietFrames = true;
  });
  f.engine.DontDestroyOnLoad(*keeper->FindChild("Part"));  // moves the whole root
  Ref<GameObject> k(keeper), g(goner);
  // Only requests the load. The swap comes at the end of the next frame, which is why gone.Start
  // still appears before gone.OnDisable.
  ASSERT_TRUE(f.engine.scenes().Load(next));
  f.Frames(1);
  EXPECT_TRUE(k);
  EXPECT_FALSE(g);
  EXPECT_EQ(f.scene().name(), "Next");
  EXPECT_EQ(f.engine.FindPath("Keeper/Part"), keeper->FindChild("Part"));
  EXPECT_NE(f.engine.Find("InNext"), nullptr);
  EXPECT_TRUE(keeper->GetComponentInChildren<Probe>()->isActiveAndEnabled());
  // No keep.OnDisable may show up: the surviving object is carried over without being switched off
  // and on again.
  EXPECT_THAT(Without(Without(ev, "Awake"), "OnEnable"),
              ElementsAre("keep.Start", "gone.Start", "gone.OnDisable", "gone.OnDestroy"));
}

// Steps a class leaves as the empty defaults drop out of their call lists; the
// steps it has keep the order behaviours went live in, through disables,
// re-enables and a destroy from inside a step.
class UpdateOnly : public Behaviour {
 public:
  UpdateOnly(std::string name, std::vector<std::string>* ev) : name_(std::move(name)), ev_(ev) {}
  std::string_view typeName() const override { return "UpdateOnly"; }
  void Update() override {
    ev_->push_back(name_ + ".Update");
    // Called after the event is recorded, so whatever the hook causes is listed behind this
    // behaviour's own Update. An unset hook is skipped.
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;

 private:
  std::string name_;
  std::vector<std::string>* ev_;
};

// Counterpart to UpdateOnly that overrides just LateUpdate, so the order within each step's list
// can be checked separately, with Probe present in both.
class LateOnly : public Behaviour {
 public:
  LateOnly(std::string name, std::vector<std::string>* ev) : name_(std::move(name)), ev_(ev) {}
  std::string_view typeName() const override { return "LateOnly"; }
  void LateUpdate() override { ev_->push_back(name_ + ".LateUpdate"); }

 private:
  std::string name_;
  std::vector<std::string>* ev_;
};

TEST(Lifecycle, StepsAClassLacksAreSkippedAndTheOthersKeepTheirOrder) {
  std::vector<std::string> ev;
  SceneFixture f;
  UpdateOnly* u = nullptr;
  LateOnly* l = nullptr;
  Probe* p = nullptr;
  f.StartScene([&](Scene& s) {
    u = &s.CreateObject("U").AddComponent<UpdateOnly>("u", &ev);
    l = &s.CreateObject("L").AddComponent<LateOnly>("l", &ev);
    p = &s.CreateObject("P").AddComponent<Probe>("p", &ev);
  });
  // Gets the Start calls out of the way, so the list cleared next holds nothing but steps.
  f.Frames(2);
  ev.clear();
  f.Frames(1);
  EXPECT_THAT(Without(ev, "Fixed"), ElementsAre("u.Update", "p.Update", "l.LateUpdate", "p.LateUpdate"));
  EXPECT_EQ(f.engine.lists().liveCount(), 3u);

  // Off and on again: each goes to the back of the steps it has.
  u->setEnabled(false);
  l->setEnabled(false);
  // Disabling takes a behaviour off the live count at once, without waiting for a frame; only p is
  // left.
  EXPECT_EQ(f.engine.lists().liveCount(), 1u);
  u->setEnabled(true);
  l->setEnabled(true);
  ev.clear();
  f.Frames(1);
  EXPECT_THAT(Without(ev, "Fixed"), ElementsAre("p.Update", "u.Update", "p.LateUpdate", "l.LateUpdate"));

  // Destroyed by another's Update: no call after that, not even in LateUpdate.
  GameObject* pObj = &p->gameObject();
  // By now p runs ahead of u, so it still gets its Update in this frame. The destroy then lands
  // between the two steps, and p.LateUpdate must not follow.
  u->onUpdate = [&] { f.engine.DestroyImmediate(pObj); };
  ev.clear();
  f.Frames(1);
  EXPECT_THAT(Without(ev, "Fixed"), ElementsAre("p.Update", "u.Update", "p.OnDisable", "p.OnDestroy", "l.LateUpdate"));
  // pObj points at a destroyed object from here on, so the hook has to go before another Update
  // can run it.
  u->onUpdate = nullptr;
  ev.clear();
  f.Frames(1);
  // No filter needed: Probe was the one reporting fixed steps, and it is gone.
  EXPECT_THAT(ev, ElementsAre("u.Update", "l.LateUpdate"));
  EXPECT_EQ(f.engine.lists().liveCount(), 2u);
}

// Three objects carry the Player tag, but Hidden is inactive and Deep sits below it, which leaves
// Accept as the single match. Tag, name and type searches skip inactive objects unless told
// otherwise, while paths go by structure alone.
TEST(Lookup, ByTagNamePathAndComponentSearch) {
  SceneFixture f;
  f.StartScene([&](Scene& s) {
    GameObject& a = s.CreateObject("Root");
    a.CreateChild("Panel").CreateChild("Accept").setTag("Player");
    GameObject& hidden = a.CreateChild("Hidden");
    hidden.setTag("Player");
    hidden.AddComponent<Probe>("h", nullptr);
    hidden.CreateChild("Deep").setTag("Player");  // active itself, under an inactive parent
    hidden.SetActive(false);
    // Shares its name with the first root, so a path search has to go on to this one when the
    // first has no matching child.
    s.CreateObject("Root").CreateChild("Other");
  });
  GameObject* accept = f.engine.FindPath("Root/Panel/Accept");
  ASSERT_NE(accept, nullptr);
  EXPECT_EQ(f.engine.FindWithTag("Player"), accept);
  EXPECT_EQ(f.engine.FindAllWithTag("Player").size(), 1u);  // inactive ones are not found
  EXPECT_EQ(f.engine.Find("Accept"), accept);
  EXPECT_EQ(f.engine.Find("Hidden"), nullptr);
  EXPECT_EQ(f.engine.Find("Deep"), nullptr);
  EXPECT_NE(f.engine.FindPath("Root/Hidden"), nullptr);  // paths reach inactive objects
  EXPECT_NE(f.engine.FindPath("Root/Other"), nullptr);   // second root of the same name
  EXPECT_EQ(f.engine.FindPath("Root/Nope"), nullptr);
  EXPECT_EQ(&accept->root(), f.scene().roots()[0].get());
  GameObject* root = f.scene().roots()[0].get();
  // The only Probe is on the inactive Hidden, so the plain search misses it and passing true finds
  // it.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(f.engine.FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(f.engine.FindObjectOfType<Probe>(true), nullptr);
}

}  // namespace
