#pragma once
// One scene's physics: its bodies, colliders and contacts. Created and owned
// by Physics (one per Scene); behaviours reach it through Physics::WorldOf.
// Bullet stays behind the pimpl; the vehicle module gets at it through
// platform/physics/internal/BulletBridge.h.

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Scene;
class Physics;
class Collider;
class Rigidbody;

namespace detail {
struct WorldAccess;
}

struct RaycastHit {
  Vec3 point;           // world, metres
  Vec3 normal;          // world, unit, facing the ray
  float distance = 0;   // from the origin, metres
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the collider's attached body, if any
};

class PhysicsWorld {
 public:
  PhysicsWorld(Physics& physics, Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Physics& physics() const;
  Scene& scene() const;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // `direction` need not be unit length. Triggers are skipped unless asked for.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
               bool hitTriggers = false) const;
  // Every collider the ray crosses, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                     bool hitTriggers = false) const;

  // One fixed step of exactly `seconds`: push moved transforms to the
  // simulation, step, write dynamic poses back, and queue the contact events
  // with Physics. Physics::FixedStep calls this and then dispatches.
  void Step(float seconds);

  // Applies pending registrations (colliders and bodies enabled since the
  // last step). Step and the raycasts do this themselves.
  void Flush();

  // What is in the world now (after Flush), for tests and diagnostics.
  size_t bodyCount() const;
  size_t colliderCount() const;
  // Collider pairs touching after the last step.
  size_t contactPairCount() const;

 private:
  friend struct detail::WorldAccess;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
