#pragma once
// A headless scene with physics, a flat static ground and one car built the
// way car templates build it, for the handling and integration tests.

#include <cmath>
#include <cstdio>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/SceneFixture.h"

namespace vehicle_test {

using namespace engine;

constexpr float kBodyLength = 4.0f;  // metres
constexpr float kTile = 100;         // metres
constexpr int kGroundTiles = 8;

struct VehicleTrack : testing_support::SceneFixture {
  Physics physics;
  GameObject* car = nullptr;
  Rigidbody* body = nullptr;
  VehicleController* controller = nullptr;

  // `extra` adds components or objects to the scene after the car; `tiles`
  // of ground lie along +z.
  template <class Extra>
  VehicleTrack(VehicleSettings settings, Vec3 start, Extra extra, int tiles = kGroundTiles) {
    physics.Install(engine);
    StartScene([&](Scene& s) {
      // Flat ground, top face at y = 0, in 100 m tiles: Bullet's ray test
      // against one very large box (a kilometre or more) misses the short
      // wheel rays now and then. Long enough for a top-speed run along +z.
      for (int i = -1; i < tiles - 1; ++i) {
        GameObject& tile = s.CreateObject("Ground");
        tile.transform().SetPosition({0, -0.5f, kTile * static_cast<float>(i)});
        tile.AddComponent<BoxCollider>(Vec3{kTile, 1, kTile});
      }
      car = &s.CreateObject("Car");
      car->setTag("Car");
      car->transform().SetPosition(start);
      body = &car->AddComponent<Rigidbody>(settings.mass);
      car->AddComponent<BoxCollider>(Vec3{1.7f, 0.5f, kBodyLength}, Vec3{0, 0.15f, 0});
      controller = &car->AddComponent<VehicleController>(settings);
      extra(s, *car);
    });
    Seconds(1.0);  // settle on the springs
  }
  explicit VehicleTrack(VehicleSettings settings = {}, Vec3 start = {0, 0.75f, 0})
      : VehicleTrack(std::move(settings), start, [](Scene&, GameObject&) {}) {}

  void Drive(float throttle, float brake, float steer, double seconds) {
    controller->SetInput({.throttle = throttle, .brake = brake, .steer = steer});
    Seconds(seconds);
  }
  Vec3 position() const { return body->position(); }
  // Degrees about the vertical, positive to the right (toward +x).
  float heading() const {
    Vec3 f = body->rotation() * Vec3::Forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  }
  // Runs single physics-step frames until `done` or `limitSeconds`; returns seconds taken.
  template <class Done>
  double RunUntil(Done done, double limitSeconds) {
    double t = 0;
    const float step = engine.time().fixedDeltaTime;
    while (t < limitSeconds && !done()) {
      engine.Tick(step);
      t += step;
    }
    return t;
  }
};

// Figures the handling tests measure, printed so a tuning change shows.
inline void Report(const char* what, double value, const char* unit) {
  std::printf("[ handling ] %-34s %7.2f %s\n", what, value, unit);
}

}  // namespace vehicle_test
