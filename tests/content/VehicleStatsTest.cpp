// The showroom's bars come from the handling: each shipped car is driven
// flat out on a long straight, and the speed bars must rank the cars as
// their measured top speeds do.

#include "content/VehicleStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/VehicleFile.h"
#include "tests/platform/vehicle/VehicleTrack.h"

namespace {

using content::VehicleStats;

// Full throttle along a 5 km straight for two minutes (the quickest cars
// creep up on their top speed over the last few m/s); the highest speed
// seen, m/s.
float MeasuredTopSpeed(const engine::VehicleSettings& s) {
  constexpr int kTiles = 50;  // of 100 m
  vehicle_test::VehicleTrack t(s, {0, 0.75f, 0}, [](engine::Scene&, engine::GameObject&) {}, kTiles);
  float most = 0;
  t.controller->SetInput({.throttle = 1});
  t.RunUntil([&] {
    most = std::max(most, t.controller->speed());
    return t.position().z > 4800;
  }, 120);
  return most;
}

TEST(VehicleStats, TheSpeedBarsRankTheShippedCarsAsTheirMeasuredTopSpeeds) {
  auto file = content::LoadVehicleFile(std::filesystem::path(CURB_SOURCE_DIR) / "content" / "vehicles.json");
  ASSERT_TRUE(file.vehicles);
  const auto& cars = *file.vehicles;
  std::vector<float> measured, bars;
  for (const auto& car : cars) {
    measured.push_back(MeasuredTopSpeed(car.handling));
    bars.push_back(VehicleStats::Bars(car.handling).speed);
    vehicle_test::Report(car.name.c_str(), measured.back(), "m/s flat out");
    // Each reaches what its bar claims, give or take the governor's band.
    EXPECT_NEAR(measured.back(), VehicleStats::TopSpeed(car.handling), 1.5f) << car.name;
  }
  for (size_t i = 0; i < cars.size(); ++i)
    for (size_t j = 0; j < cars.size(); ++j)
      if (measured[i] > measured[j] + 1) {
        EXPECT_GT(bars[i], bars[j]) << cars[i].name << " is faster than " << cars[j].name;
      }
  // The coupe (index 3) outruns the roadster (5), and the supercar everyone.
  EXPECT_GT(bars[3], bars[5]);
  EXPECT_EQ(std::max_element(bars.begin(), bars.end()) - bars.begin(), 7);
}

TEST(VehicleStats, GearingThatRunsOutOfRevsLimitsTheTopSpeed) {
  engine::VehicleSettings s;
  s.topSpeed = 60;      // the governor would allow far more
  s.finalDrive = 8;     // than 6500 rpm in top gear gives (about 33 m/s)
  s.maxPower = 200000;  // and the power is there
  float computed = VehicleStats::TopSpeed(s);
  EXPECT_LT(computed, 35.f);
  EXPECT_GT(computed, 28.f);
  float measured = MeasuredTopSpeed(s);
  vehicle_test::Report("short-geared car", measured, "m/s flat out");
  EXPECT_NEAR(measured, computed, 2.f);
}

TEST(VehicleStats, TheOtherBarsFollowMassGripAndBoost) {
  engine::VehicleSettings base;
  engine::VehicleSettings heavy = base, grippy = base, boosted = base;
  heavy.mass = 2000;
  for (auto& w : grippy.wheels) w.grip = 1.5f;
  boosted.boostForce = base.boostForce * 2;
  auto b = VehicleStats::Bars(base);
  EXPECT_GT(VehicleStats::Bars(heavy).weight, b.weight);
  EXPECT_LT(VehicleStats::Bars(heavy).turbo, b.turbo) << "the same boost moves a heavier car less";
  EXPECT_GT(VehicleStats::Bars(grippy).grip, b.grip);
  EXPECT_GT(VehicleStats::Bars(boosted).turbo, b.turbo);
  EXPECT_FLOAT_EQ(VehicleStats::Bars(grippy).speed, b.speed);

  engine::VehicleSettings extreme = base;
  extreme.mass = 90000;
  extreme.topSpeed = 150;
  extreme.maxPower = 4e6f;
  for (auto& w : extreme.wheels) w.grip = 4;
  auto e = VehicleStats::Bars(extreme);
  for (float f : {e.speed, e.weight, e.grip, e.turbo}) {
    EXPECT_GE(f, 0.f);
    EXPECT_LE(f, 1.f);
  }
}

}  // namespace
