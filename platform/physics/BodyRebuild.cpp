// Body rebuild: a body's Bullet shape, mass, flags and pose from its colliders,
// and its actions in the Bullet world.

#include <algorithm>
#include <cmath>
#include <vector>

#include "PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

// Adds just the actions that actionsInWorld does not list yet, so repeated calls never make Bullet
// run one action twice in a step.
void PhysicsWorld::Impl::SyncActions(BodyState& b) {
  for (btActionInterface* a : b.actions) {
    if (std::find(b.actionsInWorld.begin(), b.actionsInWorld.end(), a) != b.actionsInWorld.end()) continue;
    world.addAction(a);
    b.actionsInWorld.push_back(a);
  }
}

// b.actions is left as it is, so a later SyncActions puts the same actions back.
void PhysicsWorld::Impl::RemoveBodyActions(BodyState& b) {
  for (btActionInterface* a : b.actionsInWorld) world.removeAction(a);
  b.actionsInWorld.clear();
}

// Takes the body out of Bullet, derives shape, mass, flags and pose afresh, and adds it again. The
// collision group is given when the body is added, so a switch between kinematic and dynamic needs
// this round trip.
void PhysicsWorld::Impl::RebuildBody(BodyState& b) {
  btRigidBody& rb = *b.body;
  ++attachVersion;
  b.Touched();
  if (b.inBullet) {
    world.removeRigidBody(&rb);
    b.inBullet = false;
  }
  b.shapeDirty = false;
  // The body is already out of Bullet here, so one that belongs to another world or to none stays
  // out.
  if (b.world != &owner) return;

  Transform& t = b.self->transform();
  Vec3 objPos = t.position();
  Quat objRot = t.rotation();
  Quat inv = objRot.Inverse();
  Vec3 lossy = t.lossyScale();

  struct Child {
    Vec3 pos;
    Quat rot;
  };
  auto relPose = [&](ColliderState& c) {
    Transform& ct = c.self->transform();
    Quat q = ct.rotation();
    // The pose relative to the body's object, in its rotation but with scale already applied,
    // because scaledCenter and the positions are in world units.
    return Child{inv * (ct.position() + q * c.scaledCenter - objPos), (inv * q).Normalized()};
  };
  std::vector<Child> kids;
  kids.reserve(b.children.size());
  float volume = 0;
  Vec3 weighted;
  for (ColliderState* c : b.children) {
    kids.push_back(relPose(*c));
    volume += c->volume;
    weighted += kids.back().pos * c->volume;
  }
  // The mean of the positions weighted by volume: volumes 1 and 3 at x = 0 and x = 4 give 12 / 4 =
  // 3. With no volume at all, the first collider's position stands in.
  Vec3 autoMetres = volume > 0 ? weighted / volume : (kids.empty() ? Vec3{} : kids[0].pos);
  auto safeDiv = [](float v, float s) { return std::fabs(s) < 1e-12f ? 0.f : v / s; };
  // autoCom is kept in local units, so the scale is divided out; an axis scaled to almost nothing
  // gives 0, not infinity.
  b.autoCom = {safeDiv(autoMetres.x, lossy.x), safeDiv(autoMetres.y, lossy.y), safeDiv(autoMetres.z, lossy.z)};
  b.comOffset = b.customCom ? Scale(b.com, lossy) : autoMetres;

  // Shape: nothing, the one collider as it is when it sits at the centre of
  // mass unrotated, else a compound in collider order.
  btCollisionShape* shape = b.empty.get();
  // The old compound lives until the body has its new shape, since the body points at it until
  // then.
  std::unique_ptr<btCompoundShape> old = std::move(b.compound);
  if (kids.size() == 1 && (kids[0].pos - b.comOffset).SqrLength() < 1e-12f &&
      std::fabs(std::fabs(kids[0].rot.w) - 1.f) < 1e-7f) {
    shape = b.children[0]->shape.get();
  } else if (!kids.empty()) {
    b.compound = std::make_unique<btCompoundShape>(kids.size() > 8, static_cast<int>(kids.size()));
    for (size_t i = 0; i < kids.size(); ++i)
      b.compound->addChildShape(btTransform(Bt(kids[i].rot), Bt(kids[i].pos - b.comOffset)),
                                b.children[i]->shape.get());
    shape = b.compound.get();
  }
  rb.setCollisionShape(shape);
  old.reset();

  int flags = rb.getCollisionFlags();
  if (b.kinematic) {
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
    b.disabledDeactivation = true;
  } else {
    rb.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(1, 1, 1);
    // A solid ball has inertia 2/5 * m * r * r, and 0.4 * 0.25 = 0.1.
    if (kids.empty()) inertia *= 0.1f * b.mass;  // a 0.5 m ball
    else shape->calculateLocalInertia(b.mass, inertia);
    rb.setMassProps(b.mass, inertia);
    if (b.disabledDeactivation) {
      rb.forceActivationState(ACTIVE_TAG);
      b.disabledDeactivation = false;
    }
  }
  rb.updateInertiaTensor();
  if (b.gravity) rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The flag just stops the world from assigning its gravity; a vector set earlier would go on
    // pulling, so it is cleared too.
    rb.setGravity(btVector3(0, 0, 0));
  }
  rb.setLinearFactor(Bt(b.linearFactor()));
  rb.setAngularFactor(Bt(b.angularFactor()));
  b.dampingDt = -1;

  btTransform pose = b.BodyTransformFor(objPos, objRot);
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  b.lastPos = objPos;
  b.lastRot = objRot;
  b.watch.moved = true;
  if (b.kinematic) world.addRigidBody(&rb, kGroupKinematic, kMaskKinematic);
  else world.addRigidBody(&rb, kGroupDynamic, kMaskDynamic);
  b.inBullet = true;
  SyncActions(b);

  for (ColliderState* c : b.triggers) {
    Child k = relPose(*c);
    // Relative to the centre of mass, as pose is, so pose * local gives the trigger's place in the
    // world.
    c->local = btTransform(Bt(k.rot), Bt(k.pos - b.comOffset));
    if (c->object) {
      c->object->setWorldTransform(pose * c->local);
      world.updateSingleAabb(c->object.get());
    }
  }
}

}  // namespace engine
