#pragma once
// A headless engine with physics, a ground, a traffic container and the road
// network a test writes as road-file text.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/RoadFile.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficContainer.h"
#include "platform/traffic/TrafficSpawner.h"
#include "tests/support/SceneFixture.h"

namespace traffic_test {

using namespace engine;

inline std::shared_ptr<const RoadNetwork> Roads(const std::string& text) {
  RoadFileResult r = ReadRoadText(text, "test.json");
  EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors.front());
  return r.network;
}

// One straight lane along +z from z = 0, `length` metres.
inline std::string StraightRoad(float length, float speedLimit = 14) {
  return "{\"lanes\": [{\"id\": \"road\", \"points\": [[0, 0, 0], [0, 0, " + std::to_string(length) +
         "]], \"speedLimit\": " + std::to_string(speedLimit) + "}]}";
}

// A scene with physics, a 1 km ground (top at y = 0) and a traffic container
// on `roads`; `more` adds whatever else a test needs.
struct TrafficScene {
  testing_support::SceneFixture fx;
  Physics physics;
  TrafficContainer* container = nullptr;

  explicit TrafficScene(std::shared_ptr<const RoadNetwork> roads, const std::function<void(Scene&)>& more = {}) {
    physics.Install(fx.engine);
    fx.StartScene([&](Scene& s) {
      GameObject& g = s.CreateObject("Ground");
      g.transform().SetPosition({0, -0.5f, 0});
      g.AddComponent<BoxCollider>(Vec3{1000, 1, 1000});
      container = &s.CreateObject("TrafficCarsContainer").AddComponent<TrafficContainer>();
      if (more) more(s);
    });
    container->Use(std::move(roads));
  }
  TrafficCar* Spawn(int lane, float s, float desiredSpeed) {
    IdmParams driver;
    driver.desiredSpeed = desiredSpeed;
    return container->Spawn(lane, s, nullptr, driver);
  }
  void Seconds(double s) { fx.Seconds(s); }
  void Frames(int n) { fx.Frames(n); }
};

}  // namespace traffic_test
