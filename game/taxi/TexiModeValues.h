#pragma once
// The taxi mode's tuning numbers as the scene gives them to the hub. Kept
// for the designer; the rides read their own copies.

#include <string>

#include "platform/core/FieldTable.h"

namespace game {

struct TexiModeValues {
  float cashPerKM = 0;
  float cashPerMeter = 0;
  float timeForEachRide = 0;  // s
  float timeStayOnMark = 0;   // s
  float rideCompelteTime = 0; // s
};

}  // namespace game

namespace engine {

// In a scene file: {"cashPerKM": 10, "cashPerMeter": 0.01, ...}; keys left out keep 0.
template <>
struct FieldCodec<game::TexiModeValues> {
  static constexpr const char* kind = "taxi values";
  static std::string Read(const json::Value& v, game::TexiModeValues& out, const FieldContext& ctx);
  static json::Value Write(const game::TexiModeValues& v);
};

}  // namespace engine
