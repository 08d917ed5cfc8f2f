#pragma once
// A car and a main camera carrying both rigs, for the camera tests, and the
// geometry checks they share.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/camera/OrbitFollowCamera.h"
#include "platform/camera/SmoothFollowCamera.h"
#include "platform/core/Engine.h"
#include "tests/support/SceneFixture.h"

namespace testing_support {

// Degrees between two directions.
inline float AngleBetween(engine::Vec3 a, engine::Vec3 b) {
  float d = engine::Dot(a.Normalized(), b.Normalized());
  return std::acos(std::clamp(d, -1.f, 1.f)) * engine::kRad2Deg;
}

inline ::testing::AssertionResult Near(engine::Vec3 got, engine::Vec3 want, float tolerance) {
  float off = engine::Distance(got, want);
  if (off <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") is " << off
                                       << " m from (" << want.x << ", " << want.y << ", " << want.z << ")";
}

// Degrees between where the camera faces and where the target is.
inline float AimError(const engine::Transform& cam, engine::Vec3 target) {
  return AngleBetween(cam.forward(), target - cam.position());
}

enum class Rig { Orbit, Smooth };

struct ChaseScene : SceneFixture {
  engine::GameObject* car = nullptr;
  engine::GameObject* cam = nullptr;
  engine::OrbitFollowCamera* orbit = nullptr;
  engine::SmoothFollowCamera* smooth = nullptr;

  // The camera starts at (0, 3, -10) as in every scene; `on` is the rig
  // enabled at the start, the other one is disabled. Both follow the car
  // unless `follow` is false.
  explicit ChaseScene(Rig on, const engine::OrbitFollowCamera::Settings& o = {},
                      const engine::SmoothFollowCamera::Settings& s = {}, bool follow = true) {
    StartScene([&](engine::Scene& sc) {
      car = &sc.CreateObject("Car");
      cam = &sc.CreateObject("Main Camera");
      cam->transform().SetPosition({0, 3, -10});
      orbit = &cam->AddComponent<engine::OrbitFollowCamera>(o);
      smooth = &cam->AddComponent<engine::SmoothFollowCamera>(s);
      if (follow) {
        orbit->Init(car);
        smooth->Init(car);
      }
      (on == Rig::Orbit ? static_cast<engine::Behaviour*>(smooth) : orbit)->setEnabled(false);
    });
  }
  engine::Transform& camera() { return cam->transform(); }
  engine::Transform& target() { return car->transform(); }
};

}  // namespace testing_support
