// One second of play with physics: 50 dynamic boxes dropping onto a static
// ground while a heavy box slides into them, through the engine (60 frames of
// 1/60 s = 50 fixed steps, with transform sync, contact tracking and the
// frame loop) against an equivalent raw Bullet world stepped 50 times by
// 0.02 s with nothing around it. BM_EngineVsRawBullet runs both alternately in
// each iteration and reports their ratio from the same run (target <= 1.25).
// Set-up (building the scene or the world) is outside the timed part.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr int kBoxes = 50;
constexpr float kStep = 0.02f;
constexpr int kSteps = 50;
constexpr int kFrames = 60;
const Vec3 kMoverStart{-4, 0.5f, 3};
const Vec3 kMoverVelocity{8, 0, 0};
constexpr float kMoverMass = 50;

Vec3 BoxStart(int i) { return {static_cast<float>(i % 10) * 1.5f, 1.0f, static_cast<float>(i / 10) * 1.5f}; }

// --- Through the engine ---------------------------------------------------

struct EngineScene {
  Engine engine;
  Physics physics;
  GameObject* mover = nullptr;

  EngineScene() {
    physics.Install(engine);
    engine.scenes().Add({"Bench", {[this](Scene& s) {
                           GameObject& g = s.CreateObject("Ground");
                           g.transform().SetPosition({0, -0.5f, 0});
                           g.AddComponent<BoxCollider>(Vec3{100, 1, 100});
                           for (int i = 0; i < kBoxes; ++i) {
                             GameObject& b = s.CreateObject("Box");
                             b.transform().SetPosition(BoxStart(i));
                             b.AddComponent<BoxCollider>(Vec3{1, 1, 1});
                             b.AddComponent<Rigidbody>(1.f);
                           }
                           mover = &s.CreateObject("Mover");
                           mover->transform().SetPosition(kMoverStart);
                           mover->AddComponent<BoxCollider>(Vec3{1, 1, 1});
                           mover->AddComponent<Rigidbody>(kMoverMass).SetVelocity(kMoverVelocity);
                         }}});
    engine.scenes().Start(0);
    physics.activeWorld()->Flush();  // bodies built and in the world, as the raw one's are
  }
  void PlayOneSecond() {
    for (int i = 0; i < kFrames; ++i) engine.Tick(1.f / 60);
  }
};

// --- Raw Bullet, the same world -------------------------------------------

struct RawWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape groundShape{btVector3(50, 0.5f, 50)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btRigidBody* mover = nullptr;

  btRigidBody* Add(float mass, btCollisionShape* shape, Vec3 at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
    info.m_friction = 0.6f;  // as the engine's colliders
    info.m_restitution = 0;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    // The engine's default angular drag of 0.05 per second at 50 Hz.
    info.m_angularDamping = 1.f - std::pow(1.f + 0.05f * kStep, -1.f / kStep);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }
  RawWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    Add(0, &groundShape, {0, -0.5f, 0});
    for (int i = 0; i < kBoxes; ++i) Add(1, &boxShape, BoxStart(i));
    mover = Add(kMoverMass, &boxShape, kMoverStart);
    mover->setLinearVelocity(btVector3(kMoverVelocity.x, kMoverVelocity.y, kMoverVelocity.z));
  }
  ~RawWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  void PlayOneSecond() {
    for (int i = 0; i < kSteps; ++i) world.stepSimulation(kStep, 1, kStep);
  }
};

void BM_EngineOneSecond(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<EngineScene>();
    state.ResumeTiming();
    s->PlayOneSecond();
    state.PauseTiming();
    benchmark::DoNotOptimize(s->mover->transform().position());
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EngineOneSecond)->Unit(benchmark::kMicrosecond);

void BM_RawBulletOneSecond(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<RawWorld>();
    state.ResumeTiming();
    w->PlayOneSecond();
    state.PauseTiming();
    benchmark::DoNotOptimize(w->mover->getWorldTransform().getOrigin());
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RawBulletOneSecond)->Unit(benchmark::kMicrosecond);

// Both in every iteration, timed by hand; the counters are per second of play.
void BM_EngineVsRawBullet(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double engineSeconds = 0, rawSeconds = 0;
  float engineX = 0, rawX = 0;
  for (auto _ : state) {
    auto s = std::make_unique<EngineScene>();
    auto w = std::make_unique<RawWorld>();
    auto t0 = Clock::now();
    s->PlayOneSecond();
    auto t1 = Clock::now();
    w->PlayOneSecond();
    auto t2 = Clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    engineX = s->mover->transform().position().x;
    rawX = w->mover->getWorldTransform().getOrigin().x();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["engine_us"] = engineSeconds / n * 1e6;
  state.counters["raw_us"] = rawSeconds / n * 1e6;
  state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
  // Same simulation: where the mover got to in each (metres).
  state.counters["mover_x_engine"] = engineX;
  state.counters["mover_x_raw"] = rawX;
}
BENCHMARK(BM_EngineVsRawBullet)->Unit(benchmark::kMillisecond);

}  // namespace
