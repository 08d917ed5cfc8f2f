/*
 * Fills the engine's registries at start-up: classes, then sounds, sprites and templates, and last
 * the scenes that use them. Scenes are numbered by the order they are added, so inserting one in
 * the middle shifts the index of those after it.
 */
#include "content/GameContent.h"

#include <memory>

#include "content/CityScene.h"
#include "content/ClassList.h"
#include "content/DrivingScene.h"
#include "content/Looks.h"
#include "content/Sounds.h"
#include "content/Sprites.h"
#include "content/Vehicles.h"
#include "content/MainMenuScene.h"
#include "content/MenuMusic.h"
#include "content/PropTemplates.h"
#include "content/PropYard.h"
#include "content/RingLevelScene.h"
#include "content/RoadFiles.h"
#include "content/SceneFiles.h"
#include "content/TutorialScene.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"

namespace content {

void RegisterGame(engine::Engine& e) {
  auto classes = std::make_unique<engine::ClassRegistry>();
  RegisterClasses(*classes);
  // Ownership passes to the engine's services here and `classes` is null afterwards, so
  // registration has to be finished before this line.
  e.services().Own(std::move(classes));
  RegisterSounds(e.resources(), e.log());
  RegisterSprites(e.resources());
  RegisterMenuMusic(e.resources());
  // The returned templates are dropped here; DrivingRig::Controls calls this again to get them.
  Vehicles::Templates(e);
  RegisterRoadFiles(e);
  RegisterPropTemplates(e.resources());
  looks::RegisterCubeMaps(e.resources());  // the driving scene file names "Bridge cubemap"
  RegisterFileTemplates(e);
  auto& scenes = e.scenes();
  scenes.Add(FileScene("Boot", "boot.json"));
  scenes.Add(FileScene("Main Menu", "main_menu.json", {BuildShowroomFromVehicleTable}));
  scenes.Add(DrivingScene::Def());
  scenes.Add(FileScene("Tutorial", "tutorial.json", {TutorialScene::Build}));
  scenes.Add(FileScene("Level Selection", "level_selection.json"));
  // Courses count from 1 and follow the five scenes above, so course n has scene index n + 4.
  for (int n = 1; n <= RingLevelScene::kCourses; ++n) scenes.Add(RingLevelScene::Def(n));
  scenes.Add(PropYard());
  scenes.Add(CityScene::Def());  // last, so no scene index moves
  // Missions tried on open ground: the city's mission file with a car, a hub and the arrow.
  scenes.Add(FileScene("Mission Yard", std::vector<std::string>{"mission_yard.json", "city_missions.json"}));
}

}  // namespace content
