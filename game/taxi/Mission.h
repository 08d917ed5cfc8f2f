#pragma once
// One mission of a level, as the scene gives it: where the car starts, an
// optional countdown, optional speed limits and an optional chain of
// checkpoints the guidance arrow leads through.

#include <string>
#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

struct Mission {
  bool checkCompleteTime = false;  // has a countdown (its row shows only then)
  bool checkMaxSpeed = false;      // the maximum-speed rule is checked at the end
  bool checkMinSpeed = false;      // the minimum-speed rule is checked every frame
  bool checkCheckPoint = false;    // has a checkpoint chain
  engine::Ref<engine::GameObject> startPosition;  // the car's start: position and heading
  float completeTime = 0;  // s, countdown length
  float maxSpeed = 0;      // miles per hour
  float minSpeed = 0;      // miles per hour
  float currentTime = 0;   // kept for the designer
  std::vector<engine::Ref<engine::GameObject>> checkPoints;  // the chain, in order
  std::vector<std::string> missionGuid;                      // kept for the designer
};

}  // namespace game

namespace engine {

// In a scene file: {"checkCheckPoint": true, "startPosition": PATH,
// "checkPoints": [PATH, ...], ...}; keys left out keep their defaults.
template <>
struct FieldCodec<game::Mission> {
  static constexpr const char* kind = "mission";
  static std::string Read(const json::Value& v, game::Mission& out, const FieldContext& ctx);
  static json::Value Write(const game::Mission& v);
};

}  // namespace engine
