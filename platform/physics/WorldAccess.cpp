// WorldAccess: what Rigidbody, Collider and the bridge do to a world, and
// what a collision object stands for.

#include <algorithm>
#include <vector>

#include "PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

btDiscreteDynamicsWorld& WorldAccess::Bullet(PhysicsWorld& w) { return w.impl_->world; }

void WorldAccess::Register(PhysicsWorld& w, ColliderState& c) {
  PhysicsWorld::Impl& m = *w.impl_;
  c.world = &w;
  // Attached to nothing for now; the queue entry has the next flush find its place.
  c.attach = Attach::None;
  c.hearing.version = 0;  // worked out in another world
  m.colliders.push_back(&c);
  m.QueueCollider(c);
}

void WorldAccess::Unregister(PhysicsWorld& w, ColliderState& c) {
  PhysicsWorld::Impl& m = *w.impl_;
  m.Detach(c, !c.dying);
  EraseValue(m.colliders, &c);
  // A pointer left in the dirty list would be used by a later flush, perhaps after the collider is
  // gone.
  if (c.queued) {
    EraseValue(m.dirtyColliders, &c);
    c.queued = false;
  }
  c.world = nullptr;
}

void WorldAccess::Register(PhysicsWorld& w, BodyState& b) {
  PhysicsWorld::Impl& m = *w.impl_;
  b.world = &w;
  b.transform = &b.self->transform();
  // Set only here, on joining a world; Unregister needs the same transform to end the watch.
  b.transform->Watch(b.watch);
  m.bodies.push_back(&b);
  m.QueueBody(b);
  // Colliders already in the world below this body now belong to it.
  std::vector<Collider*> below;
  b.self->gameObject().GetComponentsInChildren(below);
  for (Collider* col : below) {
    ColliderState& c = ColliderAccess::State(*col);
    // Colliders that haven't joined this world are skipped, as they get queued by their own
    // Register.
    if (c.world == &w) m.QueueCollider(c);
  }
}

void WorldAccess::Unregister(PhysicsWorld& w, BodyState& b) {
  PhysicsWorld::Impl& m = *w.impl_;
  bool events = !b.dying;
  // Its colliders leave with it; they are looked at again at the next flush
  // (parked while the Rigidbody is there but disabled, static once it is gone).
  std::vector<ColliderState*> attached = b.children;
  // A copy of both lists, so the loop doesn't walk the body's own while its colliders are being
  // taken out.
  attached.insert(attached.end(), b.triggers.begin(), b.triggers.end());
  ++m.attachVersion;
  for (ColliderState* c : attached) {
    m.DropPairs(*c, events);
    m.RemoveObject(*c);
    c->attach = Attach::None;
    c->body = nullptr;
    if (c->world == &w) m.QueueCollider(*c);
  }
  b.children.clear();
  b.triggers.clear();
  m.RemoveBodyActions(b);
  // The order matters from here: out of the world first, then onto the empty shape, and only then
  // is the compound freed, since the Bullet body would otherwise point at a deleted shape.
  if (b.inBullet) m.world.removeRigidBody(b.body.get());
  b.inBullet = false;
  b.body->setCollisionShape(b.empty.get());
  b.compound.reset();
  EraseValue(m.bodies, &b);
  b.transform->Unwatch(b.watch);
  if (b.queued) {
    EraseValue(m.dirtyBodies, &b);
    b.queued = false;
  }
  b.world = nullptr;
}

void WorldAccess::Leftovers(PhysicsWorld& w, std::vector<Ref<Rigidbody>>& bodies,
                            std::vector<Ref<Collider>>& colliders) {
  PhysicsWorld::Impl& m = *w.impl_;
  // Walks a copy because Unregister erases from m.bodies. Bodies go before colliders: removing a
  // body queues its colliders again, and their own Unregister then takes them off the dirty list.
  // The reference is taken before the object leaves the world.
  for (BodyState* b : std::vector<BodyState*>(m.bodies)) {
    bodies.emplace_back(b->self);
    Unregister(w, *b);
  }
  for (ColliderState* c : std::vector<ColliderState*>(m.colliders)) {
    colliders.emplace_back(c->self);
    Unregister(w, *c);
  }
}

void WorldAccess::ColliderChanged(PhysicsWorld& w, ColliderState& c) { w.impl_->QueueCollider(c); }

// Nothing is rebuilt here; the body is marked and queued, so a setter stays cheap.
void WorldAccess::BodyChanged(PhysicsWorld& w, BodyState& b) {
  b.shapeDirty = true;
  w.impl_->QueueBody(b);
}

// Doesn't touch the velocities themselves; callers must already have set both to zero.
void WorldAccess::ZeroVelocity(PhysicsWorld&, BodyState& b) {
  // Nothing may carry the body on: forces already handed to Bullet and the
  // interpolation velocities go too.
  btRigidBody* rb = b.body.get();
  rb->clearForces();
  rb->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  rb->setInterpolationAngularVelocity(btVector3(0, 0, 0));
}

void WorldAccess::Teleported(PhysicsWorld& w, BodyState& b) {
  // Outside Bullet there is no broadphase entry to update.
  if (!b.inBullet) return;
  PhysicsWorld::Impl& m = *w.impl_;
  btRigidBody* rb = b.body.get();
  rb->activate(true);
  // Files the body at its new place now, so that a ray cast before the next step finds it there.
  m.world.updateSingleAabb(rb);
  for (ColliderState* c : b.triggers) {
    // Triggers are collision objects of their own, so they don't follow the body unless moved. The
    // body's pose must be set by now.
    c->object->setWorldTransform(rb->getWorldTransform() * c->local);
    m.world.updateSingleAabb(c->object.get());
  }
  ZeroVelocity(w, b);
}

void WorldAccess::AddAction(PhysicsWorld& w, btActionInterface* a) {
  auto& v = w.impl_->actions;
  // Bullet would run an action added twice two times per step, so a repeat is ignored, like null.
  if (!a || std::find(v.begin(), v.end(), a) != v.end()) return;
  v.push_back(a);
  w.impl_->world.addAction(a);
}

void WorldAccess::RemoveAction(PhysicsWorld& w, btActionInterface* a) {
  auto& v = w.impl_->actions;
  auto it = std::find(v.begin(), v.end(), a);
  if (it == v.end()) return;
  v.erase(it);
  w.impl_->world.removeAction(a);
}

void WorldAccess::AddBodyAction(BodyState& b, btActionInterface* a) {
  if (!a || std::find(b.actions.begin(), b.actions.end(), a) != b.actions.end()) return;
  b.actions.push_back(a);
  // Outside Bullet the action is only remembered in b.actions.
  if (b.world && b.inBullet) b.world->impl_->SyncActions(b);
}

void WorldAccess::RemoveBodyAction(BodyState& b, btActionInterface* a) {
  EraseValue(b.actions, a);
  // actionsInWorld holds just those actions that were handed to Bullet, so one that was only
  // remembered needs no removal there.
  auto it = std::find(b.actionsInWorld.begin(), b.actionsInWorld.end(), a);
  if (it == b.actionsInWorld.end()) return;
  b.actionsInWorld.erase(it);
  if (b.world) b.world->impl_->world.removeAction(a);
}

BodyState* detail::BodyFor(const btCollisionObject* o) {
  ProxyTag* t = TagOf(o);
  return t ? t->body : nullptr;
}

// childIndex picks the collider within a body's compound, as the child number of a ray hit does.
ColliderState* detail::ColliderFor(const btCollisionObject* o, int childIndex) { return ColliderForTag(TagOf(o), childIndex); }

// Judged by contact response alone, so an object without a tag can count as a trigger; null
// doesn't.
bool detail::IsTrigger(const btCollisionObject* o) { return o && !o->hasContactResponse(); }

}  // namespace engine
