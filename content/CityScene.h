#pragma once
// The taxi city, last in the scene list: content/scenes/city.json (streets,
// buildings, park, water, taxi locations, traffic, the ride popups), then
// content/scenes/city_missions.json (the missions), then the taxi put at
// the file's "Taxi Start".

#include "platform/core/SceneManager.h"

namespace content {

struct CityScene {
  static constexpr const char* kName = "City";
  static engine::SceneDef Def();
};

}  // namespace content
