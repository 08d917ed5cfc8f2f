#include "content/GameContent.h"

#include <memory>

#include "content/ClassList.h"
#include "content/DrivingScene.h"
#include "content/Looks.h"
#include "content/Sounds.h"
#include "content/Sprites.h"
#include "content/Vehicles.h"
#include "content/LoadingScreenCanvas.h"
#include "content/MenuScenes.h"
#include "content/RingLevelScene.h"
#include "content/SceneFiles.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"

namespace content {

void RegisterGame(engine::Engine& e) {
  auto classes = std::make_unique<engine::ClassRegistry>();
  RegisterClasses(*classes);
  e.services().Own(std::move(classes));
  RegisterSounds(e.resources(), e.log());
  RegisterSprites(e.resources());
  RegisterLoadingScreenCanvas(e.resources());
  Vehicles::Templates(e.resources());
  looks::RegisterCubeMaps(e.resources());  // the driving scene file names "Bridge cubemap"
  RegisterFileTemplates(e);
  auto& scenes = e.scenes();
  scenes.Add(FileScene("Boot", "boot.json"));
  scenes.Add({"Main Menu", {BuildMainMenu}});
  scenes.Add(DrivingScene::Def());
  scenes.Add({"Tutorial", {BuildTutorial}});
  scenes.Add({"Level Selection", {BuildLevelSelection}});
  for (const RingCourse& course : RingLevelScene::Courses())
    scenes.Add({course.name, {[&course](engine::Scene& s) { RingLevelScene::Build(s, course); }}});
}

}  // namespace content
