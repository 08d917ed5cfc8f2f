/*
 * Fills in a whole LevelData by hand, reading no file.
 */
#include "content/TestLevel.h"

namespace content {

LevelData TestLevel::Data() {
  using PropType = game::GameHandler::PropType;
  LevelData d;
  d.level = 0;
  d.name = "Hand-made bay";
  d.start = {{0, 0.8f, kStartZ}, 0};
  d.bay = {{0, 0, kBayZ}, 0};
  d.parkedCars = {{{kParkedCarX, 0, kBayZ}, 0}};
  d.props = {{PropType::Cone, {{-3, 0, 2}, 0}}, {PropType::Cone, {{3, 0, 4}, 0}}};
  d.obstacles = {{"Barrier", true, {kBarrierX, 0.6f, -4}, {2, 1.2f, 0.6f}}};
  d.walls = {{"", false, {-10, 1, 0}, {0.5f, 2, 60}}, {"", false, {10, 1, 0}, {0.5f, 2, 60}}};
  d.star = engine::Vec3{0, 1, kStarZ};
  d.finish = LevelBox{"", false, {0, 1, kFinishZ}, {8, 2, 1}};
  // The drive runs straight along x = 0 from z = -12 to z = 10, over the star at z = -2.
  d.solution = {{0, kStartZ}, {0, kBayZ}};
  return d;
}

}  // namespace content
