#include "content/CityScene.h"

#include <string>
#include <vector>

#include "content/SceneFiles.h"
#include "game/levels/VehicleMenu.h"
#include "platform/core/Engine.h"

namespace content {

engine::SceneDef CityScene::Def() {
  return FileScene(kName, std::vector<std::string>{"city.json", "city_missions.json"}, {[](engine::Scene& s) {
                     // The vehicle spawner has no published start; the file's
                     // marker object gives it. Either missing was reported already.
                     engine::GameObject* canves = s.FindPath("Canves");
                     auto* menu = canves ? canves->GetComponent<game::VehicleMenu>() : nullptr;
                     engine::GameObject* start = s.FindPath("Taxi Start");
                     if (!menu || !start) return;
                     menu->spawnPoint = start->transform().position();
                     menu->spawnRot = start->transform().localEulerAngles();
                   }});
}

}  // namespace content
