// PhysicsWorld: lifetime, settings, the step and the flush of pending registrations.

#include "platform/physics/PhysicsWorld.h"

#include "PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

void PhysicsWorld::Impl::Flush() {
  if (stepping) return;  // e.g. a wheel ray from an action: the world must not change under Bullet
  // Colliders may queue bodies; bodies are rebuilt once, after.
  for (size_t i = 0; i < dirtyColliders.size(); ++i) {
    ColliderState* c = dirtyColliders[i];
    // The flag drops before the call, so one set again during it isn't lost; indexing against a
    // fresh size() copes with the list growing meanwhile.
    c->queued = false;
    if (c->world == &owner) Resolve(*c);
  }
  dirtyColliders.clear();
  for (size_t i = 0; i < dirtyBodies.size(); ++i) {
    BodyState* b = dirtyBodies[i];
    b->queued = false;
    if (b->world == &owner) RebuildBody(*b);
  }
  dirtyBodies.clear();
  // Emptied last, so what these hold outlives every Resolve and RebuildBody above.
  graveyard.clear();
  meshGraveyard.clear();
}

PhysicsWorld::Impl::~Impl() {
  for (ColliderState* c : statics) c->transform->Unwatch(c->watch);
  for (BodyState* b : bodies) b->transform->Unwatch(b->watch);
  for (ColliderState* c : colliders) {
    RemoveObject(*c);
    // The state outlives this world: these resets leave it unregistered, and
    // Physics::OnSceneDestroyed may then register it with another one.
    c->world = nullptr;
    c->attach = Attach::None;
    c->body = nullptr;
    c->queued = false;
    c->pairs.clear();
  }
  for (BodyState* b : bodies) {
    RemoveBodyActions(*b);
    if (b->inBullet) world.removeRigidBody(b->body.get());
    b->inBullet = false;
    // The btRigidBody lives on in its BodyState, so it must let go of the compound shape before
    // the next line frees that.
    b->body->setCollisionShape(b->empty.get());
    b->compound.reset();
    b->children.clear();
    b->triggers.clear();
    b->world = nullptr;
    b->queued = false;
  }
  for (btActionInterface* a : actions) world.removeAction(a);
}

PhysicsWorld::PhysicsWorld(Physics& physics, Scene& scene)
    : impl_(std::make_unique<Impl>(*this, physics, scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

Physics& PhysicsWorld::physics() const { return impl_->physics; }
Scene& PhysicsWorld::scene() const { return impl_->scene; }

Vec3 PhysicsWorld::gravity() const { return En(impl_->world.getGravity()); }
void PhysicsWorld::setGravity(Vec3 g) {
  impl_->world.setGravity(Bt(g));
  for (BodyState* b : impl_->bodies)
    if (b->inBullet && !b->kinematic) b->Wake();
}

void PhysicsWorld::Flush() { impl_->Flush(); }

void PhysicsWorld::Step(float seconds) {
  Impl& m = *impl_;
  m.Flush();
  m.PreStep(seconds);
  m.stepping = true;
  // With the fixed step equal to seconds, Bullet runs one substep and carries nothing over. At its
  // default of 1/60, a 0.02 step would simulate 0.0167 and keep 0.0033 for later.
  m.world.stepSimulation(seconds, 1, seconds);
  m.stepping = false;
  m.PostStep();
  // Advanced before Gather, which stamps touching pairs with it: going from 41 to 42, a pair still
  // at 41 touched last step but not now.
  m.step++;
  m.Gather();
  m.MakeEvents();
}

size_t PhysicsWorld::bodyCount() const {
  impl_->Flush();
  size_t n = 0;
  for (BodyState* b : impl_->bodies) n += b->inBullet;
  return n;
}

size_t PhysicsWorld::colliderCount() const {
  impl_->Flush();
  size_t n = 0;
  for (ColliderState* c : impl_->colliders) n += c->attach != Attach::None && c->attach != Attach::Parked;
  return n;
}

// No Flush, unlike the counts above, so pending registrations stay pending.
size_t PhysicsWorld::contactPairCount() const { return impl_->pairs.size(); }

}  // namespace engine
