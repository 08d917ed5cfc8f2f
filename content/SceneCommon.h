#pragma once
// Pieces every scene has.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// The "Main Camera" object, tagged "MainCamera", with the Camera the scene is drawn from.
engine::GameObject& AddMainCamera(engine::Scene& s);

}  // namespace content
