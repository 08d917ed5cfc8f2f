#pragma once
// Scene 2, where every parking level, taxi ride and free drive is played:
// content/scenes/driving.json, then the level roots generated from the level
// files.

#include "platform/core/SceneManager.h"

namespace engine {
class Scene;
}

namespace content {

struct DrivingScene {
  static constexpr const char* kFile = "driving.json";

  static engine::SceneDef Def();
  // The generated part, run after the file: the parking bay, parked-car and
  // prop templates the level markers create, the forty level roots under
  // "Level Holder", and the guide arrow placed above level 0's start.
  static void BuildLevels(engine::Scene& s);
};

}  // namespace content
