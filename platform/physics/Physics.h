#pragma once
// The physics system. The application creates one per engine and registers it:
//
//   Physics physics;
//   engine.AddSystem(&physics);
//   engine.services().Provide<Physics>(&physics);   // or physics.Install(engine)
//
// before the first scene starts. It keeps one PhysicsWorld per Scene (created
// with the scene, destroyed after its objects are gone; the surviving
// "DontDestroyOnLoad" area, and any scene that existed before registration,
// get theirs on first use), steps every world once per fixed step with one
// Bullet substep of exactly that length, then delivers trigger and collision
// callbacks on the main thread.
//
// Contacts: a pair of colliders touches when Bullet's manifold between them
// holds a point at distance <= 0. Touching pairs are compared with the
// previous step to give Enter / Stay / Exit. When either side is a trigger the
// pair reports OnTrigger*, else OnCollision*. Callbacks go to every enabled
// behaviour on the collider's object and, if different, on its attached
// rigidbody's object. Exits caused by a collider being disabled, its object
// deactivated or destroyed, or its scene unloaded are delivered at the next
// dispatch; the refs to a destroyed side read null by then.
//
// Outliving: Physics may be destroyed before or after its engine; whichever
// goes first detaches from the other.

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class Engine;
class Scene;

namespace detail {
struct PhysicsAccess;
}

class Physics final : public EngineSystem {
 public:
  Physics();
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // AddSystem + services().Provide<Physics> in one call.
  void Install(Engine& engine);
  // The one provided in the engine's services, or null.
  static Physics* Of(Engine& engine);

  // The scene's world, created on first use.
  PhysicsWorld* WorldOf(Scene& scene);
  // Without creating it.
  PhysicsWorld* FindWorld(const Scene& scene) const;
  // The active scene's world, or null while no engine is known yet.
  PhysicsWorld* activeWorld() const;

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);  // every world, now and later; default (0, -9.81, 0)

  // On the active scene's world. `direction` need not be unit length.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
               bool hitTriggers = false) const;
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                     bool hitTriggers = false) const;

  // EngineSystem
  void OnSceneCreated(Scene& scene) override;
  void OnSceneDestroyed(Scene& scene) override;
  void FixedStep(float seconds) override;

  // Delivers the queued contact events now (FixedStep does this after stepping).
  void DispatchContacts();

 private:
  friend struct detail::PhysicsAccess;
  struct Impl;
  void Bind(Engine& engine);
  std::unique_ptr<Impl> impl_;
  Engine* engine_ = nullptr;
  Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace engine
