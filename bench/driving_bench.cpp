// One second of play of the driving scene (60 frames of 1/60 s and their 50
// fixed steps) with the car driving and 50 dynamic obstacles, against
// stepping the very same Bullet world 50 times with no engine around it.
// The ratio of the two is the engine's overhead on physics-heavy frames.
// Bullet appears here only to take that baseline.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "app/curbster/GameApp.h"
#include "game/levels/GameHandler.h"
#include "game/ui/MobileInput.h"
#include "platform/core/Engine.h"
#include "platform/physics/BulletBridge.h"
#include "platform/ui/Slider.h"

namespace {

constexpr int kObstacles = 50;

// A game in the driving scene with its car rolling and the obstacles placed.
struct DrivingBench {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "curbster-bench-driving";
  std::unique_ptr<curbster::GameApp> app;

  DrivingBench() {
    std::filesystem::remove_all(dir);
    curbster::AppOptions opt;
    opt.data.root = dir;
    app = std::make_unique<curbster::GameApp>(opt);
    app->Start();
    engine::Engine& e = app->engine();
    e.scenes().Load(2);
    for (int i = 0; i < 3; ++i) app->Frame();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-8, 8), z(20, 60);
    for (int i = 0; i < kObstacles; ++i) {
      engine::GameObject& box = e.scenes().active().CreateObject("Crate " + std::to_string(i));
      box.transform().SetPosition({x(rng), 0.5f + static_cast<float>(i % 3), z(rng)});
      box.AddComponent<engine::Rigidbody>(40.f);
      box.AddComponent<engine::BoxCollider>(engine::Vec3{0.8f, 0.8f, 0.8f});
    }
    auto* controls = e.FindObjectOfType<game::MobileInput>();
    controls->gearBox->SetValue(0);
    controls->accelSlider->SetValue(0.3f);
    controls->SetSteer(0.2f);
    for (int i = 0; i < 60; ++i) app->Frame();  // settle the crates, get the car going
  }
  ~DrivingBench() {
    app.reset();
    std::filesystem::remove_all(dir);
  }
  btDiscreteDynamicsWorld* world() {
    auto* physics = engine::Physics::Of(app->engine());
    return engine::BulletWorldOf(*physics->WorldOf(app->engine().scenes().active()));
  }
};

void BM_DrivingSceneOneSecond(benchmark::State& state) {
  DrivingBench b;
  for (auto _ : state)
    for (int i = 0; i < 60; ++i) b.app->Frame();
}
BENCHMARK(BM_DrivingSceneOneSecond)->Unit(benchmark::kMillisecond);

void BM_SameBulletWorldFiftySteps(benchmark::State& state) {
  DrivingBench b;
  btDiscreteDynamicsWorld* w = b.world();
  for (auto _ : state)
    for (int i = 0; i < 50; ++i) w->stepSimulation(0.02f, 0);
}
BENCHMARK(BM_SameBulletWorldFiftySteps)->Unit(benchmark::kMillisecond);

}  // namespace
