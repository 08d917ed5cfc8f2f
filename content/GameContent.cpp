#include "content/GameContent.h"

#include "content/BootScene.h"
#include "content/LoadingScreenCanvas.h"
#include "content/MenuScenes.h"
#include "platform/core/Engine.h"

namespace content {

void RegisterGame(engine::Engine& e) {
  RegisterLoadingScreenCanvas(e.resources());
  auto& scenes = e.scenes();
  scenes.Add({"Boot", {BootScene::Build}});
  scenes.Add({"Main Menu", {BuildMainMenu}});
  scenes.Add({"Driving", {BuildDriving}});
  scenes.Add({"Tutorial", {BuildTutorial}});
  scenes.Add({"Level Selection", {BuildLevelSelection}});
}

}  // namespace content
