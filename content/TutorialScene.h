#pragma once
// Scene 3, the guided first drive: the screens, the parking spot and its
// camera, the guide, the ground, the camera rigs, the driving interface, the
// level controller and the guidance arrow are content/scenes/tutorial.json;
// this code step wires the guide to the languages of
// content/speech/tutorial.json, which are generated.

namespace engine {
class Scene;
}

namespace content {

struct TutorialScene {
  static constexpr const char* kGuidePath = "Guide Canvas";
  static void Build(engine::Scene& s);
};

}  // namespace content
