#include "content/GameContent.h"

#include "content/BootScene.h"
#include "content/DrivingScene.h"
#include "content/Sounds.h"
#include "content/Sprites.h"
#include "content/Vehicles.h"
#include "content/LoadingScreenCanvas.h"
#include "content/MenuScenes.h"
#include "content/RingLevelScene.h"
#include "content/SaveNoticeCanvas.h"
#include "platform/core/Engine.h"

namespace content {

void RegisterGame(engine::Engine& e) {
  RegisterSounds(e.resources(), e.log());
  RegisterSprites(e.resources());
  RegisterLoadingScreenCanvas(e.resources());
  RegisterSaveNoticeCanvas(e.resources());
  Vehicles::Templates(e.resources());
  auto& scenes = e.scenes();
  scenes.Add({"Boot", {BootScene::Build}});
  scenes.Add({"Main Menu", {BuildMainMenu}});
  scenes.Add({"Driving", {DrivingScene::Build}});
  scenes.Add({"Tutorial", {BuildTutorial}});
  scenes.Add({"Level Selection", {BuildLevelSelection}});
  for (const RingCourse& course : RingLevelScene::Courses())
    scenes.Add({course.name, {[&course](engine::Scene& s) { RingLevelScene::Build(s, course); }}});
}

}  // namespace content
