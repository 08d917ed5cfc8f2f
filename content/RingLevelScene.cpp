#include "content/RingLevelScene.h"

#include "content/ContentFolder.h"
#include "content/SceneFiles.h"
#include "game/levels/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace content {

std::filesystem::path RingLevelScene::Folder() { return ContentFolder() / "rings"; }

std::filesystem::path RingLevelScene::File(int number) {
  return Folder() / ("ring_" + std::to_string(number) + ".json");
}

RingCourse RingLevelScene::Load(int number, engine::Log& log) {
  RingCourseResult r = RingCourseFile::Load(File(number), number);
  if (r.course) return std::move(*r.course);
  for (const std::string& e : r.errors) log.Error(e);
  log.Error(RingCourseFile::SceneName(number) + ": its course file is unusable; playing a straight two-ring course");
  // Two rings 20 m apart straight ahead: enough to drive, and to leave.
  return {number, RingCourseFile::SceneName(number), {{0, 0, -20}, {0, 0, 0}}};
}

engine::SceneDef RingLevelScene::Def(int number) {
  // The course is the generated part: read from its file each time the
  // scene is built, so a designer's edit shows on the next load.
  return FileScene(RingCourseFile::SceneName(number), "ring_level.json", {[number](engine::Scene& s) {
                     engine::GameObject* managerObj = s.FindPath("LevelManager");
                     auto* manager = managerObj ? managerObj->GetComponent<game::LevelManager>() : nullptr;
                     if (manager) manager->ringPosition = Load(number, s.engine().log()).rings;
                     // The parking popups of the shared interface have no use here: a
                     // course is won by its last ring and cannot be lost.
                     if (engine::GameObject* canves = s.FindPath("Canves"))
                       for (const char* popup : {"LevelComplete PopUp", "LevelFail PopUp"})
                         if (engine::GameObject* p = canves->FindChild(popup)) s.engine().DestroyImmediate(p);
                   }});
}

}  // namespace content
