#pragma once
// Scenes built from their files in content/scenes/, with the generated parts
// (a level root from its level file, say) as code steps after the file.
// Every scene ends with the check of required references, so a missing one
// is reported once, after everything that could set it has run.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"

namespace engine {
class Engine;
}

namespace content {

// "scenes/NAME.json" under the content folder.
engine::SceneDef FileScene(std::string sceneName, std::string fileName,
                           std::vector<std::function<void(engine::Scene&)>> generated = {});
// A scene made of several files, built in order (one step each); a later
// file may name objects of an earlier one, not the other way round.
engine::SceneDef FileScene(std::string sceneName, std::vector<std::string> fileNames,
                           std::vector<std::function<void(engine::Scene&)>> generated = {});

// The templates every scene file may use (content/scenes/templates.json).
void RegisterFileTemplates(engine::Engine& e);

// The folder scene files are read from.
std::string SceneFolder();

}  // namespace content
