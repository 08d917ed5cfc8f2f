#include "content/DrivingScene.h"

#include <string>

#include "content/LevelLibrary.h"
#include "content/LevelTemplates.h"
#include "content/SceneFiles.h"
#include "game/levels/GameHandler.h"
#include "game/levels/LevelHandler.h"
#include "platform/core/Engine.h"

namespace content {

using engine::GameObject;

engine::SceneDef DrivingScene::Def() { return FileScene("Driving", kFile, {BuildLevels}); }

void DrivingScene::BuildLevels(engine::Scene& s) {
  engine::Engine& e = s.engine();
  // The file makes these; when it is broken they are missing and already
  // reported, and the scene is left without levels rather than crashing.
  GameObject* holder = s.FindPath("Level Holder");
  GameObject* handlerObj = s.FindPath("GameHandler");
  auto* gh = handlerObj ? handlerObj->GetComponent<game::GameHandler>() : nullptr;
  auto* levels = handlerObj ? handlerObj->GetComponent<game::LevelHandler>() : nullptr;
  if (!holder || !gh || !levels) {
    e.log().Error(std::string("scenes/") + kFile +
                  ": no \"Level Holder\" or no GameHandler with a LevelHandler; the levels are not built");
    return;
  }

  LevelTemplates templates = LevelTemplates::Register(e.resources());
  gh->parkingPlace = templates.parkingPlace;
  gh->idealVehicle = templates.idealVehicle;
  gh->props = templates.props;
  LevelLibrary library = LevelLibrary::Build(*holder, *gh, e.log());
  levels->level.clear();
  for (GameObject* root : library.roots) levels->level.push_back(root);

  // The arrow starts 2.5 m above and 4 m ahead of level 0's start marker.
  if (GameObject* arrow = s.FindPath("Directional Arrow"); arrow && library.firstStart)
    arrow->transform().SetPosition(library.firstStart->transform().localPosition() + engine::Vec3{0, 2.5f, 4});
}

}  // namespace content
