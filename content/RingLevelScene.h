#pragma once
// The ring levels: scenes of their own after "Level Selection", each a
// course of rings to drive through in order (LevelManager), with the driving
// interface of the parking levels and a win popup: content/scenes/
// ring_level.json for all three. A ring level's number is its scene index
// minus 2. The scene "Ring Level N" reads its course from
// content/rings/ring_N.json each time it is built, so a designer's edit
// shows on the next load.

#include <filesystem>

#include "content/RingCourseFile.h"
#include "platform/core/SceneManager.h"

namespace engine {
class Log;
}  // namespace engine

namespace content {

struct RingLevelScene {
  static constexpr int kCourses = 3;  // "Ring Level 1" to "Ring Level 3"

  static std::filesystem::path Folder();  // where the course files live
  static std::filesystem::path File(int number);
  // Course `number` from its file. A missing or broken file has its problems
  // logged and plays a short straight course instead, so the level still opens.
  static RingCourse Load(int number, engine::Log& log);
  // The scene "Ring Level N".
  static engine::SceneDef Def(int number);
};

}  // namespace content
