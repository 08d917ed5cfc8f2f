#pragma once
// "Prop Yard": a designer's test ground with one of every obstacle and
// prop template, placed by content/scenes/prop_yard.json, and the driving
// rig with the player's car starting at kCarStart facing +z down the middle
// lane (barrier gate, pole, brick wall). The file's "GameHandler" (a level
// controller with no level) is told the car, for the orbit camera.

#include "platform/core/Math.h"
#include "platform/core/SceneManager.h"

namespace content {

inline constexpr engine::Vec3 kPropYardCarStart{0, 0.8f, -20};

engine::SceneDef PropYard();

}  // namespace content
