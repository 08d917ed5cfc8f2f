/*
 * Gives code written against Bullet access to the engine's worlds and bodies, and leads from
 * Bullet objects back to colliders and rigidbodies. The functions forward to WorldAccess,
 * BodyAccess and the lookups in detail, and a lookup that finds nothing comes back as null.
 * EngineVehicleRaycaster answers a Bullet vehicle's rays through the same access.
 */
#include "BulletBridge.h"

#include "PhysicsInternal.h"

namespace engine {

using namespace detail;

btDiscreteDynamicsWorld* BulletWorldOf(PhysicsWorld& world) {
  world.Flush();
  return &WorldAccess::Bullet(world);
}

btRigidBody* BulletBodyOf(Rigidbody& body) { return BodyAccess::State(body).body.get(); }

void AddAction(PhysicsWorld& world, btActionInterface* action) { WorldAccess::AddAction(world, action); }
void RemoveAction(PhysicsWorld& world, btActionInterface* action) { WorldAccess::RemoveAction(world, action); }
void AddAction(Rigidbody& body, btActionInterface* action) {
  WorldAccess::AddBodyAction(BodyAccess::State(body), action);
}
void RemoveAction(Rigidbody& body, btActionInterface* action) {
  WorldAccess::RemoveBodyAction(BodyAccess::State(body), action);
}

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  ColliderState* c = detail::ColliderFor(object, childIndex);
  return c ? c->self : nullptr;
}

Rigidbody* RigidbodyOf(const btCollisionObject* object) {
  BodyState* b = detail::BodyFor(object);
  return b ? b->self : nullptr;
}

bool IsTriggerObject(const btCollisionObject* object) { return detail::IsTrigger(object); }

void* EngineVehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  Rigidbody* rb = body_.get();
  // Null means a miss to the vehicle, and result is left unwritten.
  if (!rb || !rb->world()) return nullptr;
  WorldAccess::RayHit hit;
  if (!WorldAccess::RayClosest(*rb->world(), from, to, false, &BodyAccess::State(*rb), hit)) return nullptr;
  // The fraction runs from 0 at `from` to 1 at `to`: 0.25 on a 4 m ray is 1 m along.
  result.m_hitPointInWorld = from.lerp(to, hit.fraction);
  result.m_hitNormalInWorld = hit.normal;
  result.m_distFraction = hit.fraction;
  return const_cast<btCollisionObject*>(hit.object);
}

}  // namespace engine
