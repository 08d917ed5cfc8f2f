#pragma once
// A headless engine with a one-scene list for tests: build a scene with a
// lambda, run frames or seconds at a fixed 1/60 s frame time, check outcomes.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace testing_support {

inline constexpr float kFrame = 1.f / 60.f;

struct SceneFixture {
  engine::Engine engine;

  // Adds a scene built by `build` and starts it; returns its index.
  int StartScene(std::function<void(engine::Scene&)> build, std::string name = "Test") {
    int index = engine.scenes().Add({std::move(name), {std::move(build)}});
    engine.scenes().Start(index);
    return index;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  engine::Scene& scene() { return engine.scenes().active(); }
};

// Records lifecycle calls as "name.Event" lines in a shared list.
class Probe : public engine::Behaviour {
 public:
  Probe(std::string name, std::vector<std::string>* events) : name_(std::move(name)), events_(events) {}
  std::string_view typeName() const override { return "Probe"; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (!quietFrames) Note("FixedUpdate");
  }
  void Update() override {
    if (!quietFrames) Note("Update");
  }
  void LateUpdate() override {
    if (!quietFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) {
    if (events_) events_->push_back(name_ + "." + what);
  }
  // Per-frame calls are noisy; tests that only want the rest turn them off.
  bool quietFrames = false;

 private:
  std::string name_;
  std::vector<std::string>* events_;
};

}  // namespace testing_support
