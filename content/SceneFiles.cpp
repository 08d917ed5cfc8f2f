/*
 * Turns scene files into a SceneDef whose steps run in order: one per file, then the generated
 * ones, then a check of required references. The file steps add what they made to a shared list,
 * which the final step reads.
 */
#include "content/SceneFiles.h"

#include <memory>

#include "content/ContentFolder.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFile.h"

namespace content {

std::string SceneFolder() { return (ContentFolder() / "scenes").string(); }

engine::SceneDef FileScene(std::string sceneName, std::string fileName,
                           std::vector<std::function<void(engine::Scene&)>> generated) {
  return FileScene(std::move(sceneName), std::vector<std::string>{std::move(fileName)}, std::move(generated));
}

engine::SceneDef FileScene(std::string sceneName, std::vector<std::string> fileNames,
                           std::vector<std::function<void(engine::Scene&)>> generated) {
  // What the files made, kept from their steps to the final check of the same build.
  auto origins = std::make_shared<std::vector<engine::SceneFileOrigin>>();
  engine::SceneDef def{std::move(sceneName), {}};
  // Each step owns its file name, so the definition does not depend on the caller's list. Two
  // files and one generated part make four steps, counting the final check.
  for (std::string& fileName : fileNames)
    def.steps.push_back([origins, fileName = std::move(fileName)](engine::Scene& s) {
      std::string shown = "scenes/" + fileName;
      auto made = engine::SceneFile::Build(s, std::filesystem::path(SceneFolder()) / fileName, shown).origins;
      origins->insert(origins->end(), made.begin(), made.end());
    });
  for (auto& step : generated) def.steps.push_back(std::move(step));
  // Must stay the last step: generated steps may still fill references the files left unset.
  def.steps.push_back([origins](engine::Scene& s) {
    engine::SceneFile::CheckRequired(s, *origins, s.engine().log());
    // The steps share this list across builds of the same definition; without clearing, the next
    // check would also go through objects of an earlier build.
    origins->clear();
  });
  return def;
}

void RegisterFileTemplates(engine::Engine& e) {
  engine::SceneFile::RegisterTemplates(e, std::filesystem::path(SceneFolder()) / "templates.json",
                                       "scenes/templates.json");
  // The settings panel and the achievement slot, shared by the main menu and the driving scene.
  engine::SceneFile::RegisterTemplates(e, std::filesystem::path(SceneFolder()) / "settings_templates.json",
                                       "scenes/settings_templates.json");
}

}  // namespace content
