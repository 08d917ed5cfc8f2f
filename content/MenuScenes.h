#pragma once
// Scenes 1 to 4: the main menu, the tutorial (a plain scene until its
// behaviour arrives) and the ring-level selection.

#include "content/LevelSelectionScene.h"
#include "content/MainMenuScene.h"

namespace engine {
class Scene;
}

namespace content {

void BuildTutorial(engine::Scene& s);

}  // namespace content
