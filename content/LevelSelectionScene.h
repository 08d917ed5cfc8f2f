#pragma once
// The "Level Selection" scene (scene 4): the ring levels in two pages of
// eight buttons; each open button leads into its ring level's scene.

namespace engine {
class Scene;
}

namespace content {

void BuildLevelSelection(engine::Scene& s);

}  // namespace content
