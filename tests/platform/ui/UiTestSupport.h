#pragma once
// A running scene for UI tests on a 1280x720 screen, and a behaviour that
// records the operations UI bindings call on it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiScreen.h"
#include "tests/support/SceneFixture.h"

namespace ui_test {

// Records "Op argument" for each call, in order.
class Recorder : public engine::Behaviour {
 public:
  std::string_view typeName() const override { return "Recorder"; }
  const engine::OperationTable* operations() const override {
    static const engine::OperationTable table = engine::OperationsOf<Recorder>()
                                                    .Add("Ping", &Recorder::Ping)
                                                    .Add("Count", &Recorder::Count)
                                                    .Add("Say", &Recorder::Say)
                                                    .Add("Level", &Recorder::Level)
                                                    .Add("Flag", &Recorder::Flag)
                                                    .Build();
    return &table;
  }
  void Ping() { calls.push_back("Ping"); }
  void Count(int n) { Note("Count", n); }
  void Say(std::string_view s) { Note("Say", std::string(s)); }
  void Level(float f) { Note("Level", f); }
  void Flag(bool b) { Note("Flag", b); }

  std::vector<std::string> calls;

 private:
  void Note(const char* op, const engine::OpArg& a) { calls.push_back(op + (" " + engine::ArgToString(a))); }
};

// The screen is a base so that it outlives the engine, as services must.
struct ScreenHolder {
  engine::UiScreen screen;  // 1280x720 unless a test changes it
};

class UiTest : public ::testing::Test, protected ScreenHolder, protected testing_support::SceneFixture {
 protected:
  UiTest() { engine.services().Provide<engine::UiScreen>(&screen); }

  // Builds the scene, starts it and runs one frame so every Start has run.
  void Build(std::function<void(engine::Scene&)> build) {
    StartScene(std::move(build));
    Frames(1);
  }

  engine::GameObject& Obj(std::string_view path) {
    engine::GameObject* o = engine.FindPath(path);
    if (!o) ADD_FAILURE() << "no object at " << path;
    return o ? *o : scene().CreateObject("missing " + std::string(path));
  }
  template <class T>
  T& Get(std::string_view path) {
    T* c = Obj(path).GetComponent<T>();
    if (!c) {
      ADD_FAILURE() << "no such component at " << path;
      c = &Obj(path).AddComponent<T>();
    }
    return *c;
  }
  bool LoggedErrorSince(uint64_t since, std::string_view text) {
    const engine::Log& log = engine.log();
    for (uint64_t i = since; i < log.end(); ++i)
      if (const engine::LogLine* l = log.at(i); l && l->error && l->text.find(text) != std::string::npos) return true;
    return false;
  }
  uint64_t LogEnd() { return engine.log().end(); }
};

}  // namespace ui_test
