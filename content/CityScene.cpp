#include "content/CityScene.h"

#include <string>
#include <vector>

#include "content/SceneFiles.h"

namespace content {

engine::SceneDef CityScene::Def() {
  // The city's streets and locations, then its missions, which name them.
  return FileScene(kName, std::vector<std::string>{"city.json", "city_missions.json"});
}

}  // namespace content
