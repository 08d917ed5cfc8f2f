// A fixed step of AI traffic with N cars on four concentric square loops,
// headless: the whole engine step (the container driving every car, the
// kinematic moves, Bullet and contacts), and the container's driving pass on
// its own (timed alone while the rest of each step runs untimed), which is
// the traffic package's share of that step.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/traffic/RoadFile.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficContainer.h"

namespace {

using namespace engine;

std::string Loops() {
  std::string text = "{\"lanes\": [";
  for (int k = 0; k < 4; ++k) {
    std::string h = std::to_string(100 + 60 * k), id = std::to_string(k);
    auto lane = [&](const char* name, const std::string& from, const std::string& to, const char* next) {
      text += "{\"id\": \"" + id + name + "\", \"points\": [" + from + ", " + to + "], \"speedLimit\": 12, \"next\": [\"" +
              id + next + "\"]},";
    };
    lane("s", "[-" + h + ", 0, -" + h + "]", "[" + h + ", 0, -" + h + "]", "e");
    lane("e", "[" + h + ", 0, -" + h + "]", "[" + h + ", 0, " + h + "]", "n");
    lane("n", "[" + h + ", 0, " + h + "]", "[-" + h + ", 0, " + h + "]", "w");
    lane("w", "[-" + h + ", 0, " + h + "]", "[-" + h + ", 0, -" + h + "]", "s");
  }
  text.pop_back();
  return text + "]}";
}

struct TrafficWorld {
  Engine engine;
  Physics physics;
  TrafficContainer* container = nullptr;

  explicit TrafficWorld(int cars) {
    physics.Install(engine);
    int index = engine.scenes().Add({"Traffic", {[this](Scene& s) {
                                       GameObject& g = s.CreateObject("Ground");
                                       g.transform().SetPosition({0, -0.5f, 0});
                                       g.AddComponent<BoxCollider>(Vec3{1000, 1, 1000});
                                       container = &s.CreateObject("TrafficCarsContainer").AddComponent<TrafficContainer>();
                                     }}});
    engine.scenes().Start(index);
    auto roads = ReadRoadText(Loops(), "bench.json").network;
    container->Use(roads);
    IdmParams driver;
    for (int i = 0; i < cars; ++i) {
      int lane = i % static_cast<int>(roads->lanes.size());
      float s = 20.f + 35.f * static_cast<float>(i / static_cast<int>(roads->lanes.size()));
      driver.desiredSpeed = 10 + static_cast<float>(i % 5);
      container->Spawn(lane, s, nullptr, driver);
    }
    for (int i = 0; i < 100; ++i) engine.Tick(0.02f);  // everyone rolling and spaced out
  }
};

void BM_TrafficStep(benchmark::State& state) {
  TrafficWorld w(static_cast<int>(state.range(0)));
  for (auto _ : state) w.engine.Tick(0.02f);
  state.counters["cars"] = w.container->liveCount();
}
BENCHMARK(BM_TrafficStep)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

void BM_TrafficDrivingPass(benchmark::State& state) {
  TrafficWorld w(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    w.container->FixedUpdate();
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    w.engine.Tick(0.02f);  // the rest of a step, untimed, so the world moves on as in play
  }
  state.counters["cars"] = w.container->liveCount();
}
BENCHMARK(BM_TrafficDrivingPass)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
