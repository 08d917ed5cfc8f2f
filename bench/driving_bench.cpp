// One second of play of the driving scene (60 frames of 1/60 s and their 50
// fixed steps) with the car driving into 50 dynamic obstacles, against
// stepping the very same Bullet world 50 times with no engine around it.
// The ratio of the two is the engine's overhead on physics-heavy frames.
// Bullet appears here only to take that baseline.
//
// Every iteration starts from the same world: the driving scene is loaded
// afresh, the crates are dropped in the car's lane and the car is rolling
// (setup not timed). Both benchmarks then time the same second of play, so
// they compare like with like; a world left to run on would soon have its
// car pinned against a wall and its crates asleep.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "app/curbster/GameApp.h"
#include "game/levels/GameHandler.h"
#include "game/ui/MobileInput.h"
#include "platform/core/Engine.h"
#include "BulletBridge.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHitTester.h"

namespace {

constexpr int kObstacles = 50;

// Dropped: thrown in three layers over the lane, still tumbling when the
// timed second starts (a busy world). Standing: a grid of crates just set
// down on the ground that the car drives into. Asleep: the same grid further
// down the lane, left long enough for every crate to fall asleep, while the
// car drives along the open lane towards it (the quietest world, where the
// engine's share is largest).
enum class Crates { Dropped, Standing, Asleep };

// A game in the driving scene of level 1 (car at z = -12 heading +z).
struct DrivingBench {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbster-bench-driving";
  std::unique_ptr<curbster::GameApp> app;
  // Summed over iterations, after each timed second.
  double awake = 0, carSpeed = 0, contacts = 0;
  int samples = 0;

  DrivingBench() {
    std::filesystem::remove_all(dir);
    curbster::AppOptions opt;
    opt.data.root = dir;
    app = std::make_unique<curbster::GameApp>(opt);
    app->Start();
  }
  ~DrivingBench() {
    app.reset();
    std::filesystem::remove_all(dir);
  }

  // The scene loaded afresh, the engine started with the start button as a
  // player does, the crates placed in the lane between the car and the bay,
  // the car in drive on 0.3 throttle, and one second (2.5 s for sleeping
  // crates) to let the crates fall and the car get going (about 1.5 m/s,
  // under the 4 m/s that counts as a crash, so the run goes on).
  void Reset(Crates crates) {
    engine::Engine& e = app->engine();
    e.scenes().Load(2);
    for (int i = 0; i < 3; ++i) app->Frame();
    if (engine::GameObject* start = e.FindPath("Canves/Start Button"); start && start->activeInHierarchy())
      engine::UiHitTester(e).Press(*start);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-3.5f, 3.5f), z(-8.5f, 4);
    for (int i = 0; i < kObstacles; ++i) {
      engine::GameObject& box = e.scenes().active().CreateObject("Crate " + std::to_string(i));
      if (crates == Crates::Dropped)
        box.transform().SetPosition({x(rng), 0.5f + static_cast<float>(i % 3), z(rng)});
      else  // five abreast, 1.5 m apart, ten rows 1.3 m apart, just off the ground
        box.transform().SetPosition({-3 + 1.5f * static_cast<float>(i % 5), 0.41f,
                                     (crates == Crates::Asleep ? 12.f : -8.5f) + 1.3f * static_cast<float>(i / 5)});
      box.AddComponent<engine::Rigidbody>(40.f);
      box.AddComponent<engine::BoxCollider>(engine::Vec3{0.8f, 0.8f, 0.8f});
    }
    auto* controls = e.FindObjectOfType<game::MobileInput>();
    controls->gearBox->SetValue(0);
    controls->accelSlider->SetValue(0.3f);
    // Bullet puts a body to sleep after 2 s at rest.
    const int settle = crates == Crates::Asleep ? 150 : 60;
    for (int i = 0; i < settle; ++i) app->Frame();
  }

  btDiscreteDynamicsWorld* world() {
    auto* physics = engine::Physics::Of(app->engine());
    return engine::BulletWorldOf(*physics->WorldOf(app->engine().scenes().active()));
  }

  // What the world was doing at the end of a timed second: bodies awake, the
  // car's speed (m/s) and contact points, so both runs can be seen to have
  // done the same work.
  void Sample() {
    btDiscreteDynamicsWorld* w = world();
    for (int i = 0; i < w->getNumCollisionObjects(); ++i) {
      btCollisionObject* o = w->getCollisionObjectArray()[i];
      if (o->isActive() && !o->isStaticOrKinematicObject()) awake += 1;
    }
    for (int i = 0; i < w->getDispatcher()->getNumManifolds(); ++i)
      contacts += w->getDispatcher()->getManifoldByIndexInternal(i)->getNumContacts();
    if (auto* gh = game::GameHandler::Find(app->engine()); gh && gh->vehicle)
      if (auto* body = gh->vehicle->GetComponent<engine::Rigidbody>()) carSpeed += body->velocity().Length();
    ++samples;
  }
  void Report(benchmark::State& state) const {
    const double n = std::max(samples, 1);
    state.counters["awake"] = awake / n;
    state.counters["car_m_per_s"] = carSpeed / n;
    state.counters["contacts"] = contacts / n;
  }
};

// The timed parts of both runs, each from a fresh world: 60 frames of 1/60 s,
// and the fixed steps the engine takes in them (50 of 0.02 s by default).
constexpr int kFrames = 60;
double EngineSecond(DrivingBench& b, Crates c) {
  b.Reset(c);
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) b.app->Frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
double BulletSameSteps(DrivingBench& b, Crates c) {
  b.Reset(c);
  btDiscreteDynamicsWorld* w = b.world();
  const float step = b.app->engine().time().fixedDeltaTime;
  const int steps = static_cast<int>(std::lround(1.0 / step));
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) w->stepSimulation(step, 0);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Each alone; their ratio is only meaningful when the machine was equally
// busy during both (see the paired run below).
void TimeAlone(benchmark::State& state, double (*run)(DrivingBench&, Crates)) {
  DrivingBench b;
  for (auto _ : state) {
    state.SetIterationTime(run(b, static_cast<Crates>(state.range(0))));
    b.Sample();
  }
  b.Report(state);
}
void BM_DrivingSceneOneSecond(benchmark::State& state) { TimeAlone(state, EngineSecond); }
BENCHMARK(BM_DrivingSceneOneSecond)->ArgName("crates")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_SameBulletWorldFiftySteps(benchmark::State& state) { TimeAlone(state, BulletSameSteps); }
BENCHMARK(BM_SameBulletWorldFiftySteps)->ArgName("crates")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both in turn, so load from elsewhere on a shared machine falls on both
// alike: "ratio" is the median over pairs of engine second / Bullet steps,
// "engine_ms" and "bullet_ms" the medians of each.
void BM_EngineOverBulletPaired(benchmark::State& state) {
  DrivingBench b;
  std::vector<double> engine, bullet, ratio;
  for (auto _ : state) {
    const double e = EngineSecond(b, static_cast<Crates>(state.range(0)));
    const double p = BulletSameSteps(b, static_cast<Crates>(state.range(0)));
    engine.push_back(e);
    bullet.push_back(p);
    ratio.push_back(e / p);
    state.SetIterationTime(e + p);
  }
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["engine_ms"] = median(engine) * 1000;
  state.counters["bullet_ms"] = median(bullet) * 1000;
  state.counters["ratio"] = median(ratio);
}
BENCHMARK(BM_EngineOverBulletPaired)->ArgName("crates")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
