#pragma once
// The ring levels: scenes of their own after "Level Selection", each a
// course of rings to drive through in order (LevelManager), with the driving
// interface of the parking levels and a win popup. A ring level's number is
// its scene index minus 2.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Scene;
}

namespace content {

struct RingCourse {
  std::string name;                 // the scene's name, e.g. "Ring Level 1"
  std::vector<engine::Vec3> rings;  // ring centres in metres, in driving order
};

struct RingLevelScene {
  // The shipped courses, in scene order.
  static const std::vector<RingCourse>& Courses();
  static void Build(engine::Scene& s, const RingCourse& course);
};

}  // namespace content
