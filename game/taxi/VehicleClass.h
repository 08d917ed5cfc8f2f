#pragma once
// The ride clock, and one row of the taxi's table of vehicle classes (scene data): the time a
// ride of that class allows for each phase.

#include <string>

#include "platform/core/FieldTable.h"

namespace engine {
class Text;
}

namespace game {

// The ride clock.
struct RideTime {
  engine::Ref<engine::Text> timerText;  // its parent object is the clock row
  float timeForEachRide = 0;            // s; kept for the designer
  float remainingTime = 0;              // s left on the clock
};

struct VehicleClass {
  std::string classTitle;  // compared with the stored "VehicleClass" ("A", "B", "C")
  int classTag = 0;
  float pickTime = 0;  // s allowed to reach the passenger
  float dropTime = 0;  // s allowed to reach the destination
  bool carCrash = false;
  int tipValue = 0;
};

}  // namespace game

namespace engine {

// In a scene file: {"classTitle": "B", "pickTime": 60, "dropTime": 90, ...};
// keys left out keep their defaults.
template <>
struct FieldCodec<game::VehicleClass> {
  static constexpr const char* kind = "vehicle class";
  static std::string Read(const json::Value& v, game::VehicleClass& out, const FieldContext& ctx);
  static json::Value Write(const game::VehicleClass& v);
};

// {"timerText": PATH, "remainingTime": 120}
template <>
struct FieldCodec<game::RideTime> {
  static constexpr const char* kind = "ride clock";
  static std::string Read(const json::Value& v, game::RideTime& out, const FieldContext& ctx);
  static json::Value Write(const game::RideTime& v);
};

}  // namespace engine
