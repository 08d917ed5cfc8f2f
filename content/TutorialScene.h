#pragma once
// Scene 3, the guided first drive: the screens, the parking spot, the
// parking camera and the guide are content/scenes/tutorial.json; this code
// step adds what is generated, as in the driving scene: the ground, the
// camera rigs, the driving interface with the car's spawner, the level
// controller and the guidance arrow, and wires the guide to them and to the
// languages of content/speech/tutorial.json.

namespace engine {
class Scene;
}

namespace content {

struct TutorialScene {
  static constexpr const char* kGuidePath = "Guide Canvas";
  static void Build(engine::Scene& s);
};

}  // namespace content
