#pragma once
// The Bullet side of the physics module, for the vehicle module only. Nothing
// else should include this: every other public header is free of Bullet.
//
// Typical use in a vehicle controller (after the Rigidbody on the same object):
//
//   void OnEnable() override {
//     btRigidBody* chassis = BulletBodyOf(*rb);            // created if needed
//     raycaster_ = std::make_unique<EngineVehicleRaycaster>(*rb);
//     vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, chassis, raycaster_.get());
//     vehicle_->setCoordinateSystem(0, 1, 2);               // x right, y up, z forward
//     chassis->setActivationState(DISABLE_DEACTIVATION);
//     AddAction(*rb, vehicle_.get());                       // follows the body's world
//   }
//   void OnDisable() override { RemoveAction(*rb, vehicle_.get()); }
//
// Engine and Bullet share units (metres, seconds, kg) and vector/quaternion
// components (x, y, z[, w]) one to one; ToBullet/FromBullet convert.

// Reached only by platform/physics and the targets that link
// curb_physics_bridge (the vehicle module, physics tests, the driving bench).
#if !defined(CURB_PHYSICS_MODULE) && !defined(CURB_PHYSICS_BRIDGE)
#error "internal to platform/physics: only the vehicle module uses the Bullet bridge"
#endif

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// The Bullet world of a PhysicsWorld (registrations flushed first).
btDiscreteDynamicsWorld* BulletWorldOf(PhysicsWorld& world);

// The Bullet body of a Rigidbody. It exists from the Rigidbody's construction
// (so a controller can take it in its Awake/OnEnable, before the body is in a
// world) and lives as long as the Rigidbody. Its collision shape, mass
// properties, flags, filter groups, user pointer and user index and its world
// membership belong to the physics module (the shape is rebuilt and the body
// taken out and put back when colliders come and go, at the next step at the
// latest): set those through Rigidbody, not on the btRigidBody. Velocities,
// impulses and the activation state are yours to use. The body's frame is at
// the centre of mass (Rigidbody::worldCenterOfMass), axes as the object's.
btRigidBody* BulletBodyOf(Rigidbody& body);

// Actions stepped with a world: once per fixed step, inside Bullet's step
// after the solver has moved the bodies (btDiscreteDynamicsWorld::
// updateActions), before this step's contacts are reported. Not owned.
// - On a world: stays in that world until removed or the world goes.
void AddAction(PhysicsWorld& world, btActionInterface* action);
void RemoveAction(PhysicsWorld& world, btActionInterface* action);
// - On a body: in whatever world the body is in (added when the body enters
//   one, taken out when it leaves, follows it across worlds). Preferred for
//   vehicles: no dangling world pointer when scenes change.
void AddAction(Rigidbody& body, btActionInterface* action);
void RemoveAction(Rigidbody& body, btActionInterface* action);

// The engine objects behind a Bullet collision object (for example what a
// wheel ray hit). `childIndex` is a compound child index (btCollisionWorld::
// LocalShapeInfo::m_triangleIndex of a ray hit, or btManifoldPoint::m_index0/1);
// -1 takes the body's first collider. Null for objects that are not ours.
// Colliders enabled since the last step are attached at the next one (or at
// BulletWorldOf, which flushes them); until then a body may report none.
Collider* ColliderOf(const btCollisionObject* object, int childIndex = -1);
Rigidbody* RigidbodyOf(const btCollisionObject* object);
// True for trigger collision objects (no contact response).
bool IsTriggerObject(const btCollisionObject* object);

// A btVehicleRaycaster for btRaycastVehicle that casts in the body's current
// world, skips triggers and the body itself (and anything attached to it), so
// checkpoint zones and the car's own sensors never hold up a wheel.
class EngineVehicleRaycaster : public btVehicleRaycaster {
 public:
  explicit EngineVehicleRaycaster(Rigidbody& body) : body_(body) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  Ref<Rigidbody> body_;
};

}  // namespace engine
