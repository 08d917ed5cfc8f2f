/*
 * Builds small physics scenes and logs the contact callbacks they produce. A test passes Start a
 * function that fills the scene with the builders below, moves time on with Frames, Seconds or
 * Step, then reads the outcome from world() or from a Recorder added to an object. Enters and
 * exits go through Note, which extends entries and names together, while stays only raise a
 * counter.
 */
#pragma once
// Shared set-up for the physics tests: a headless engine with Physics
// registered before the scene starts, object builders and a contact recorder.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/SceneFixture.h"

namespace physics_test {

using namespace engine;

// Records enters and exits in order ("TriggerEnter(Ball)"), counts stays.
class Recorder : public Behaviour {
 public:
  std::string_view typeName() const override { return "Recorder"; }

  struct Entry {
    std::string what;
    Ref<Collider> collider;
  };
  std::vector<Entry> entries;
  std::vector<std::string> names;  // "What(OtherObject)"
  std::vector<Collision> collisionEnters;
  // Trigger and collision stays share this counter, so it cannot tell the two kinds apart.
  int stays = 0;
  // Optional hook; it runs after the enter is noted, so it already finds that enter in entries.
  std::function<void(const Contact&)> onTriggerEnter;

  void OnTriggerEnter(const Contact& c) override {
    Note("TriggerEnter", c);
    if (onTriggerEnter) onTriggerEnter(c);
  }
  void OnTriggerStay(const Contact&) override { stays++; }
  void OnTriggerExit(const Contact& c) override { Note("TriggerExit", c); }
  void OnCollisionEnter(const Collision& c) override {
    Note("CollisionEnter", c);
    // Kept whole, because an Entry holds just the event's name and the other collider.
    collisionEnters.push_back(c);
  }
  void OnCollisionStay(const Collision&) override { stays++; }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }

  // Compares the bare event name: Count("TriggerEnter") adds up enters with all objects, and
  // "TriggerEnter(Ball)" matches nothing.
  int Count(std::string_view what) const {
    int n = 0;
    for (const auto& e : entries) n += e.what == what;
    return n;
  }
  std::string Sequence() const {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : " ") + n;
    return s;
  }
  // Empties the log between phases of a test but leaves onTriggerEnter in place.
  void Clear() {
    entries.clear();
    names.clear();
    collisionEnters.clear();
    stays = 0;
  }

 private:
  void Note(const std::string& what, const Contact& c) {
    entries.push_back({what, c.collider});
    // A contact without a game object is written as "What(gone)".
    names.push_back(what + "(" + (c.gameObject ? c.gameObject->name() : std::string("gone")) + ")");
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  testing_support::SceneFixture fx;
  Physics physics;  // after the engine: goes first, as in a test body

  PhysicsTest() {
    fx.engine.AddSystem(&physics);
    fx.engine.services().Provide<Physics>(&physics);
  }

  void Start(std::function<void(Scene&)> build) { fx.StartScene(std::move(build)); }
  void Frames(int n) { fx.Frames(n); }
  void Seconds(double s) { fx.Seconds(s); }
  // Exactly one fixed step (0.02 s) and one frame.
  void Step() { fx.engine.Tick(fx.engine.time().fixedDeltaTime); }
  Scene& scene() { return fx.scene(); }
  // Dereferenced unchecked, so a world must be active: call it after Start.
  PhysicsWorld& world() { return *physics.activeWorld(); }
};

// Without a Rigidbody this is a static floor; a unit box centred at y = 0.5 just rests on it.
inline GameObject& Ground(Scene& s, std::string name = "Ground") {
  GameObject& g = s.CreateObject(std::move(name));
  g.transform().SetPosition({0, -0.5f, 0});  // top face at y = 0
  g.AddComponent<BoxCollider>(Vec3{40, 1, 40});
  return g;
}

inline GameObject& Box(Scene& s, std::string name, Vec3 pos, Vec3 size, float mass) {
  GameObject& o = s.CreateObject(std::move(name));
  o.transform().SetPosition(pos);
  o.AddComponent<BoxCollider>(size);
  // A mass of zero or less leaves out the Rigidbody, which makes the box static.
  if (mass > 0) o.AddComponent<Rigidbody>(mass);
  return o;
}

inline GameObject& Ball(Scene& s, std::string name, Vec3 pos, float radius, bool gravity = true) {
  GameObject& o = s.CreateObject(std::move(name));
  o.transform().SetPosition(pos);
  auto& rb = o.AddComponent<Rigidbody>(1.f);
  rb.setUseGravity(gravity);
  o.AddComponent<SphereCollider>(radius);
  return o;
}

inline GameObject& TriggerBox(Scene& s, std::string name, Vec3 pos, Vec3 size) {
  GameObject& o = s.CreateObject(std::move(name));
  o.transform().SetPosition(pos);
  o.AddComponent<BoxCollider>(size).setTrigger(true);
  return o;
}

// The tolerance holds per axis, so with 0.1 the points may lie about 0.17 apart.
inline void ExpectNear(Vec3 a, Vec3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace physics_test
