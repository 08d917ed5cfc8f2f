#pragma once
// The driving scene's settings: the settings panel (the shared template,
// opened from the pause panel), the read-only achievements view on the
// pause panel, the scene-start step that applies the stored settings, and
// the developer's high-resolution screenshot on the main camera.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// `canvas` holds the HUD; `pausePanel` may be null (then the panel has no
// opener); the main camera is the scene object named "Main Camera".
void AddDrivingSettings(engine::Scene& s, engine::GameObject& canvas, engine::GameObject* pausePanel);

}  // namespace content
