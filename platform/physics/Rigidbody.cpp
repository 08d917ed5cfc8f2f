/*
 * Gives game code a rigid body backed by Bullet. BodyState owns the btRigidBody for the
 * component's whole life, in a world or not, so setters also work before the object is enabled.
 * Velocities, constraints, teleports and sleep act on Bullet at once; forces and move targets wait
 * in BodyState for the pre-step; mass, kinematic, gravity and centre of mass changes are queued
 * through WorldAccess::BodyChanged. Code that changes the Bullet body directly also calls Touched,
 * or the pre-step could skip a body it still believes asleep.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "PhysicsInternal.h"

namespace engine {

using detail::Bt;
using detail::BodyState;
using detail::En;
using detail::WorldAccess;

namespace detail {

// The empty shape and a rough inertia of 0.1 * mass per axis make the body usable before it has
// colliders. It gets no motion state, because the pre-step and post-step copy poses to and from
// the transform themselves.
BodyState::BodyState(Rigidbody& r) : self(&r), empty(std::make_unique<btEmptyShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, empty.get(), btVector3(1, 1, 1) * 0.1f * mass);
  info.m_friction = kFriction;
  info.m_restitution = 0;
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  body = std::make_unique<btRigidBody>(info);
  // BodyFor and the ray filter get from a Bullet object back to this state through the tag.
  tag.body = this;
  body->setUserPointer(&tag);
  body->setUserIndex(kTagMagic);
}

// The body first: it points at the shapes declared after it.
BodyState::~BodyState() { body.reset(); }

// 1 lets an axis move, 0 freezes it: FreezePositionY alone gives (1, 0, 1).
Vec3 BodyState::linearFactor() const {
  using RC = RigidbodyConstraints;
  return {Has(constraints, RC::FreezePositionX) ? 0.f : 1.f, Has(constraints, RC::FreezePositionY) ? 0.f : 1.f,
          Has(constraints, RC::FreezePositionZ) ? 0.f : 1.f};
}

Vec3 BodyState::angularFactor() const {
  using RC = RigidbodyConstraints;
  return {Has(constraints, RC::FreezeRotationX) ? 0.f : 1.f, Has(constraints, RC::FreezeRotationY) ? 0.f : 1.f,
          Has(constraints, RC::FreezeRotationZ) ? 0.f : 1.f};
}

// Leaves move targets alone; Teleport clears those separately.
void BodyState::ClearPending() {
  force = torque = impulse = angImpulse = deltaV = deltaW = angAccel = Vec3{};
  pending = false;
}

}  // namespace detail

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>(*this)) {}
Rigidbody::Rigidbody(float kg) : Rigidbody() { setMass(kg); }

Rigidbody::~Rigidbody() {
  // Must be set before Unregister, which reads it to drop the contact pairs without events.
  state_->dying = true;
  if (state_->world) WorldAccess::Unregister(*state_->world, *state_);
}

float Rigidbody::mass() const { return state_->mass; }
void Rigidbody::setMass(float kg) {
  // Bullet takes a mass of zero to mean a static body, so zero and negative values become 1e-4 kg.
  kg = std::max(kg, 1e-4f);
  if (state_->mass == kg) return;
  state_->mass = kg;
  if (state_->world) WorldAccess::BodyChanged(*state_->world, *state_);
}

bool Rigidbody::isKinematic() const { return state_->kinematic; }
void Rigidbody::setKinematic(bool on) {
  if (state_->kinematic == on) return;
  state_->kinematic = on;
  // The pre-step applies forces only to dynamic bodies, so leftovers would otherwise fire when the
  // body is made dynamic again.
  if (on) state_->ClearPending();
  if (state_->world) WorldAccess::BodyChanged(*state_->world, *state_);
}

bool Rigidbody::useGravity() const { return state_->gravity; }
void Rigidbody::setUseGravity(bool on) {
  if (state_->gravity == on) return;
  state_->gravity = on;
  if (state_->world) WorldAccess::BodyChanged(*state_->world, *state_);
}

float Rigidbody::drag() const { return state_->drag; }
void Rigidbody::setDrag(float d) {
  state_->drag = std::max(d, 0.f);
  // No step has a length of -1, so the next pre-step works the damping out again. Drag 1 at dt
  // 0.02 gives Bullet a damping of about 0.63 per second, which divides the speed by 1.02 each
  // step.
  state_->dampingDt = -1;
}
float Rigidbody::angularDrag() const { return state_->angularDrag; }
void Rigidbody::setAngularDrag(float d) {
  state_->angularDrag = std::max(d, 0.f);
  state_->dampingDt = -1;
}

Vec3 Rigidbody::centerOfMass() const { return state_->customCom ? state_->com : state_->autoCom; }
void Rigidbody::setCenterOfMass(Vec3 local) {
  state_->customCom = true;
  state_->com = local;
  if (state_->world) WorldAccess::BodyChanged(*state_->world, *state_);
}
void Rigidbody::ResetCenterOfMass() {
  if (!state_->customCom) return;
  state_->customCom = false;
  if (state_->world) WorldAccess::BodyChanged(*state_->world, *state_);
}
Vec3 Rigidbody::worldCenterOfMass() const {
  const BodyState& s = *state_;
  // Outside Bullet the body's own pose may be out of date, so the transform decides.
  if (!s.inBullet) return transform().TransformPoint(centerOfMass());
  return En(s.body->getCenterOfMassPosition());
}

RigidbodyConstraints Rigidbody::constraints() const { return state_->constraints; }
void Rigidbody::setConstraints(RigidbodyConstraints c) {
  BodyState& s = *state_;
  s.constraints = c;
  s.Touched();
  Vec3 lf = s.linearFactor(), af = s.angularFactor();
  s.body->setLinearFactor(Bt(lf));
  s.body->setAngularFactor(Bt(af));
  // The factors only hold back later changes; speed already present on a newly frozen axis has to
  // be removed here. With Y frozen, (3, 2, 0) becomes (3, 0, 0).
  s.body->setLinearVelocity(s.body->getLinearVelocity() * Bt(lf));
  s.body->setAngularVelocity(s.body->getAngularVelocity() * Bt(af));
}

Vec3 Rigidbody::velocity() const { return En(state_->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(Vec3 v) {
  BodyState& s = *state_;
  if (s.kinematic) return;
  s.Touched();
  btVector3 bv = Bt(v) * s.body->getLinearFactor();
  s.body->setLinearVelocity(bv);
  s.body->setInterpolationLinearVelocity(bv);
  // A zero velocity doesn't wake the body. Forces held by Bullet are cleared only if the spin is
  // zero too, so a body that still turns keeps them.
  if (!bv.fuzzyZero()) s.body->activate(true);
  else if (s.body->getAngularVelocity().fuzzyZero() && s.world) WorldAccess::ZeroVelocity(*s.world, s);
}

Vec3 Rigidbody::angularVelocity() const { return En(state_->body->getAngularVelocity()); }

// Mirrors SetVelocity. To stop a body fully, call both in either order: the second finds the other
// velocity at zero and clears the rest.
void Rigidbody::SetAngularVelocity(Vec3 w) {
  BodyState& s = *state_;
  if (s.kinematic) return;
  s.Touched();
  btVector3 bw = Bt(w) * s.body->getAngularFactor();
  s.body->setAngularVelocity(bw);
  s.body->setInterpolationAngularVelocity(bw);
  if (!bw.fuzzyZero()) s.body->activate(true);
  else if (s.body->getLinearVelocity().fuzzyZero() && s.world) WorldAccess::ZeroVelocity(*s.world, s);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  const btRigidBody& b = *state_->body;
  // Bullet wants the offset from the centre of mass, in world axes. A spin of (0, 2, 0) at offset
  // (1, 0, 0) adds (0, 0, -2) to the linear velocity.
  return En(b.getVelocityInLocalPoint(Bt(worldPoint) - b.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  BodyState& s = *state_;
  if (s.kinematic) return;
  switch (mode) {
    case ForceMode::Force: s.force += f; break;
    // Stored as a force using the mass at this moment: 5 m/s^2 on 10 kg adds 50 N. A setMass
    // before the step doesn't rescale it.
    case ForceMode::Acceleration: s.force += f * s.mass; break;
    case ForceMode::Impulse: s.impulse += f; break;
    case ForceMode::VelocityChange: s.deltaV += f; break;
  }
  s.pending = true;
}

// The force is turned by the body's rotation at the time of the call, not at the step.
void Rigidbody::AddRelativeForce(Vec3 f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode) {
  BodyState& s = *state_;
  if (s.kinematic) return;
  // Lever arm from the centre of mass; a force through that point gives no torque. An arm of (1,
  // 0, 0) with force (0, 10, 0) gives torque (0, 0, 10).
  Vec3 r = worldPoint - worldCenterOfMass();
  switch (mode) {
    case ForceMode::Force:
      s.force += f;
      s.torque += Cross(r, f);
      break;
    case ForceMode::Acceleration:
      s.force += f * s.mass;
      s.torque += Cross(r, f * s.mass);
      break;
    case ForceMode::Impulse:
      s.impulse += f;
      s.angImpulse += Cross(r, f);
      break;
    // Goes in as an impulse rather than deltaV, so that the turning part passes through the body's
    // inertia.
    case ForceMode::VelocityChange:
      s.impulse += f * s.mass;
      s.angImpulse += Cross(r, f * s.mass);
      break;
  }
  s.pending = true;
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
  BodyState& s = *state_;
  if (s.kinematic) return;
  switch (mode) {
    case ForceMode::Force: s.torque += t; break;
    case ForceMode::Impulse: s.angImpulse += t; break;
    // This mode and Acceleration skip the inertia, so they are kept apart from torque; the
    // pre-step adds deltaW + angAccel * dt straight to the spin.
    case ForceMode::VelocityChange: s.deltaW += t; break;
    case ForceMode::Acceleration: s.angAccel += t; break;
  }
  s.pending = true;
}

void Rigidbody::AddRelativeTorque(Vec3 t, ForceMode mode) { AddTorque(rotation() * t, mode); }

Vec3 Rigidbody::position() const {
  const BodyState& s = *state_;
  if (!s.inBullet) return transform().position();
  const btTransform& t = s.body->getWorldTransform();
  Quat q = En(t.getRotation());
  // Bullet's origin is the centre of mass, so the turned offset is taken off to reach the object's
  // origin. Unrotated, origin (0, 1, 0) and offset (0, 0.5, 0) give (0, 0.5, 0).
  return En(t.getOrigin()) - q * s.comOffset;
}

Quat Rigidbody::rotation() const {
  if (!state_->inBullet) return transform().rotation();
  return En(state_->body->getWorldTransform().getRotation());
}

// Only the last target before a step counts, and the post-step clears it. Without a rotation
// target, the rotation comes from the transform.
void Rigidbody::MovePosition(Vec3 p) {
  state_->hasMovePos = true;
  state_->movePos = p;
}

void Rigidbody::MoveRotation(Quat q) {
  state_->hasMoveRot = true;
  state_->moveRot = q.Normalized();
}

void Rigidbody::Teleport(Vec3 p, Quat q) {
  BodyState& s = *state_;
  q = q.Normalized();
  transform().SetPosition(p);
  transform().SetRotation(q);
  // Read back instead of copying p and q: the pre-step compares these exactly with the transform,
  // and going through a parent can round them.
  s.lastPos = transform().position();
  s.lastRot = transform().rotation();
  s.watch.moved = true;
  // A move target left over would pull the body away again at the next step.
  s.hasMovePos = s.hasMoveRot = false;
  s.ClearPending();
  s.Touched();
  btRigidBody& b = *s.body;
  btTransform t = s.BodyTransformFor(s.lastPos, s.lastRot);
  b.setWorldTransform(t);
  b.setInterpolationWorldTransform(t);
  b.setLinearVelocity(btVector3(0, 0, 0));
  b.setAngularVelocity(btVector3(0, 0, 0));
  b.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  b.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  b.clearForces();
  if (s.world) WorldAccess::Teleported(*s.world, s);
}

void Rigidbody::WakeUp() { state_->Wake(); }

void Rigidbody::Sleep() {
  btRigidBody& b = *state_->body;
  // Kinematic bodies and those set never to deactivate can't be put to sleep.
  if (state_->kinematic || b.getActivationState() == DISABLE_DEACTIVATION) return;
  state_->Touched();
  b.setLinearVelocity(btVector3(0, 0, 0));
  b.setAngularVelocity(btVector3(0, 0, 0));
  // Pending forces are kept, so the next pre-step wakes the body if there are any.
  b.setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const { return state_->body->getActivationState() == ISLAND_SLEEPING; }

PhysicsWorld* Rigidbody::world() const { return state_->world; }

void Rigidbody::OnEnable() {
  // Registering twice would list the body twice in its world.
  if (state_->world) return;
  Physics* physics = Physics::Of(engine());
  if (!physics) return;
  if (PhysicsWorld* w = physics->WorldOf(gameObject().scene())) WorldAccess::Register(*w, *state_);
}

void Rigidbody::OnDisable() {
  if (state_->world) WorldAccess::Unregister(*state_->world, *state_);
}

}  // namespace engine
