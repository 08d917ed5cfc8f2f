#pragma once
// Scenes 1 to 4 as they stand today: the main menu with its panel and the
// new-game button, and plain tutorial and level-selection scenes
// that later work fills in.

namespace engine {
class Scene;
}

namespace content {

void BuildMainMenu(engine::Scene& s);
void BuildTutorial(engine::Scene& s);
void BuildLevelSelection(engine::Scene& s);

}  // namespace content
