#pragma once
// "Prop Yard" (content/scenes/prop_yard.json): a designer's test ground with
// one of every obstacle and prop template, and the driving interface with the
// player's car starting at (0, 0.8, -20) m facing +z down the middle lane
// (barrier gate, pole, brick wall). Its "GameHandler" referees the car like
// a level with no bay: three crashes on the obstacles lose.

#include "platform/core/SceneManager.h"

namespace content {

engine::SceneDef PropYard();

}  // namespace content
