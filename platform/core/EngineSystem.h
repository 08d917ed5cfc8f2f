#pragma once
// Hooks for engine modules that live beside the scene graph (physics,
// rendering, audio). Registered with Engine::AddSystem; not owned.

namespace engine {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnSceneCreated(Scene&) {}    // before its builder runs
  virtual void OnSceneDestroyed(Scene&) {}  // after its objects are gone
  virtual void FixedStep(float /*seconds*/) {}  // step, then deliver contacts
  virtual void Render() {}
  virtual void FrameEnd() {}  // after deferred destroys and scene changes
};

}  // namespace engine
