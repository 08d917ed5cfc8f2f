// Pose sync: transforms moved by game code into Bullet before a step, and
// simulated poses back into transforms after it.

#include <cmath>

#include "PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

namespace {

struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* p) override {
    auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
    if (o->isStaticOrKinematicObject()) return true;
    if (ProxyTag* t = TagOf(o); t && !t->collider && t->body) t->body->Wake();
    else o->activate(true);  // not one of our bodies
    return true;
  }
};

// How far a body's trigger may move (m) before it is filed in the broadphase
// again. A trigger rides on its body; filed exactly, a car's sensors were
// taken out of the tree, put back and tested against both trees nearly every
// step. With this much room around it a sensor is filed every few steps at
// parking speeds, and at most a sensor-sized box this much larger is handed
// to the narrowphase, which still decides exactly whether anything touches.
constexpr btScalar kTriggerSlack = 0.25f;

// The trigger's box as Bullet files it (with the contact threshold), filed
// again, with the slack around it, only once it leaves the box it has.
void Refile(btDbvtBroadphase& broadphase, btCollisionObject& o, btDispatcher& dispatcher) {
  btVector3 mn, mx;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  mn -= threshold;
  mx += threshold;
  auto* proxy = static_cast<btDbvtProxy*>(o.getBroadphaseHandle());
  if (proxy->leaf && proxy->leaf->volume.Contain(btDbvtVolume::FromMM(mn, mx))) return;
  const btVector3 slack(kTriggerSlack, kTriggerSlack, kTriggerSlack);
  broadphase.setAabb(proxy, mn - slack, mx + slack, &dispatcher);
}

}  // namespace

void PhysicsWorld::Impl::PreStep(float dt) {
  // Static colliders moved by game code (most steps none: a level's walls
  // and sensors stay put).
  const bool anyStaticMoved = staticsMoved;
  staticsMoved = false;
  for (size_t i = 0, n = anyStaticMoved ? statics.size() : 0; i < n; ++i) {
    ColliderState* c = statics[i];
    Transform& t = *c->transform;
    if (!c->watch.moved) continue;  // not moved since lastPos was read
    c->watch.moved = false;
    Vec3 p = t.position();
    Quat q = t.rotation();
    if (p == c->lastPos && q == c->lastRot) continue;
    c->lastPos = p;
    c->lastRot = q;
    btCollisionObject* o = c->object.get();
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    btVector3 oldMin = proxy->m_aabbMin, oldMax = proxy->m_aabbMax;
    o->setWorldTransform(btTransform(Bt(q), Bt(p + q * c->scaledCenter)));
    world.updateSingleAabb(o);
    WakeCallback wake;
    btVector3 mn = oldMin, mx = oldMax;
    mn.setMin(proxy->m_aabbMin);
    mx.setMax(proxy->m_aabbMax);
    broadphase.aabbTest(mn, mx, wake);
  }

  for (BodyState* b : bodies) {
    if (!b->inBullet) continue;
    bool moving = b->hasMovePos || b->hasMoveRot;
    // Asleep since the last step with nothing done to it (everything that
    // could wake it calls Touched): Bullet still has it asleep and its
    // pre-step values hold, so its Bullet side is not even looked at.
    if (b->asleepAfter && b->restKnown && !moving && !b->watch.moved && !b->pending && b->dampingDt == dt &&
        b->triggers.empty()) {
      b->activeBefore = false;
      continue;
    }
    btRigidBody& rb = *b->body;
    Transform& t = *b->transform;
    bool posed = false;  // put somewhere by game code since the last step
    if (b->kinematic) {
      Vec3 p = t.position();
      Quat q = t.rotation();
      rb.setWorldTransform(b->BodyTransformFor(b->hasMovePos ? b->movePos : p, b->hasMoveRot ? b->moveRot : q));
    } else {
      // Unless its transform says it moved, the pose is still lastPos/lastRot:
      // a sleeping crate's object is not even looked at.
      if (moving || b->watch.moved) {
        b->watch.moved = false;
        Vec3 p = t.position();
        Quat q = t.rotation();
        if (moving || p != b->lastPos || q != b->lastRot) {
          btTransform pose = b->BodyTransformFor(b->hasMovePos ? b->movePos : p, b->hasMoveRot ? b->moveRot : q);
          rb.setWorldTransform(pose);
          rb.setInterpolationWorldTransform(pose);
          rb.activate(true);
          posed = true;
          b->lastPos = p;
          b->lastRot = q;
        }
      }
      if (b->dampingDt != dt) {
        b->dampingDt = dt;
        b->restKnown = false;  // the gravity term below is per step
        auto damping = [dt](float drag) {
          return drag <= 0 || dt <= 0 ? 0.f : 1.f - std::pow(1.f + drag * dt, -1.f / dt);
        };
        rb.setDamping(damping(b->drag), damping(b->angularDrag));
      }
      if (b->pending) {
        if (b->force != Vec3{}) rb.applyCentralForce(Bt(b->force));
        if (b->torque != Vec3{}) rb.applyTorque(Bt(b->torque));
        if (b->impulse != Vec3{}) rb.applyCentralImpulse(Bt(b->impulse));
        if (b->angImpulse != Vec3{}) rb.applyTorqueImpulse(Bt(b->angImpulse));
        if (b->deltaV != Vec3{})
          rb.setLinearVelocity(rb.getLinearVelocity() + Bt(b->deltaV) * rb.getLinearFactor());
        Vec3 dw = b->deltaW + b->angAccel * dt;
        if (dw != Vec3{}) rb.setAngularVelocity(rb.getAngularVelocity() + Bt(dw) * rb.getAngularFactor());
        rb.activate(true);
        b->ClearPending();
      }
    }
    // What the step will move at before contacts are resolved (Bullet applies
    // gravity and forces first): the speed an impact in this step happens at.
    bool active = rb.isActive();
    if (active || !b->restKnown) {
      b->prevLin = En(rb.getLinearVelocity() +
                      (rb.getGravity() + rb.getTotalForce() * rb.getInvMass()) * rb.getLinearFactor() * dt);
      b->prevAng = En(rb.getAngularVelocity());
      b->prevCom = En(rb.getCenterOfMassPosition());
      b->restKnown = !active && !b->kinematic && b->asleepAfter;
    }
    b->activeBefore = active;
    // The triggers ride where the last step left the body unless it has been
    // put somewhere since (or is moved by hand every step).
    if (moving || b->kinematic || posed)
      for (ColliderState* c : b->triggers) c->object->setWorldTransform(rb.getWorldTransform() * c->local);
  }
}

void PhysicsWorld::Impl::PostStep() {
  for (BodyState* b : bodies) {
    if (!b->inBullet) continue;
    btRigidBody& rb = *b->body;
    Transform& t = *b->transform;
    if (b->kinematic) {
      if (b->hasMovePos) t.SetPosition(b->movePos);
      if (b->hasMoveRot) t.SetRotation(b->moveRot);
      if (b->hasMovePos || b->hasMoveRot) {
        b->lastPos = t.position();
        b->lastRot = t.rotation();
        b->watch.moved = false;
      }
      b->asleepAfter = false;
    } else if (b->activeBefore || rb.isActive()) {
      b->asleepAfter = false;
      b->restKnown = false;
      const btTransform& pose = rb.getWorldTransform();
      Quat q = En(pose.getRotation());
      t.SetPosition(En(pose.getOrigin()) - q * b->comOffset);
      t.SetRotation(q);
      b->lastPos = t.position();
      b->lastRot = t.rotation();
      b->watch.moved = false;
    } else {
      b->asleepAfter = true;
    }
    b->hasMovePos = b->hasMoveRot = false;
    for (ColliderState* c : b->triggers) {
      c->object->setWorldTransform(rb.getWorldTransform() * c->local);
      Refile(broadphase, *c->object, dispatcher);
    }
  }
}

}  // namespace engine
