// Collider attachment: how a registered collider sits in the simulation
// (static, static trigger, child of its body, body trigger, parked).

#include "PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

// Makes the Bullet object for statics and triggers; a body's solid colliders have none, as they
// live in the body's shape. c.attach must be set before the call, because it chooses the group,
// mask and flags.
void PhysicsWorld::Impl::AddObject(ColliderState& c, Vec3 pos, Quat rot) {
  ++attachVersion;
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(c.shape.get());
  o->setUserPointer(&c.tag);
  o->setUserIndex(kTagMagic);
  c.tag.body = c.attach == Attach::BodyTrigger ? c.body : nullptr;
  o->setFriction(kFriction);
  o->setRestitution(0);
  int group, mask, flags;
  switch (c.attach) {
    case Attach::Static:
      group = kGroupStatic, mask = kMaskStatic, flags = btCollisionObject::CF_STATIC_OBJECT;
      break;
    case Attach::StaticTrigger:
      group = kGroupStaticTrigger, mask = kMaskStaticTrigger;
      flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
      break;
    default:  // BodyTrigger
      group = kGroupBodyTrigger, mask = kMaskBodyTrigger;
      flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
      break;
  }
  o->setCollisionFlags(flags);
  // The object sits at the shape's centre, not at the game object's origin, so the scaled offset
  // is rotated and added.
  o->setWorldTransform(btTransform(Bt(rot), Bt(pos + rot * c.scaledCenter)));
  // Static objects sleep like Bullet's static bodies; a body's triggers stay awake.
  o->forceActivationState(c.attach == Attach::BodyTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  world.addCollisionObject(o.get(), group, mask);
  c.object = std::move(o);
}

void PhysicsWorld::Impl::RemoveObject(ColliderState& c) {
  if (!c.object) return;
  ++attachVersion;
  // Bullet holds a bare pointer, so the object leaves the world before it is freed.
  world.removeCollisionObject(c.object.get());
  c.object.reset();
  c.tag.body = nullptr;
}

void PhysicsWorld::Impl::Detach(ColliderState& c, bool events) {
  // Comes first, while c.attach, c.body and the Bullet object still describe where the collider
  // was.
  DropPairs(c, events);
  ++attachVersion;
  BodyState* b = c.body;
  switch (c.attach) {
    case Attach::Static:
    case Attach::StaticTrigger:
      RemoveObject(c);
      EraseValue(statics, &c);
      c.transform->Unwatch(c.watch);
      c.watch.anyMoved = nullptr;
      break;
    case Attach::BodyTrigger:
      RemoveObject(c);
      if (b) EraseValue(b->triggers, &c);
      break;
    case Attach::BodyChild:
      if (b) {
        EraseValue(b->children, &c);
        RebuildBody(*b);  // now: the shape may be about to go
      }
      break;
    case Attach::None:
    case Attach::Parked:
      break;
  }
  c.attach = Attach::None;
  c.body = nullptr;
}

// Expects a detached collider. One without a shape is parked whatever was asked for, so the cases
// below can rely on c.shape.
void PhysicsWorld::Impl::Attach(ColliderState& c, detail::Attach want, BodyState* target) {
  if (want != Attach::Parked && !c.shape) want = Attach::Parked;
  ++attachVersion;
  c.attach = want;
  c.body = IsBodyAttach(want) ? target : nullptr;
  switch (want) {
    case Attach::Static:
    case Attach::StaticTrigger: {
      Transform& t = c.self->transform();
      c.lastPos = t.position();
      c.lastRot = t.rotation();
      c.transform = &t;
      // All statics raise the same staticsMoved flag, so one check tells whether any of them
      // moved.
      c.watch.anyMoved = &staticsMoved;
      t.Watch(c.watch);
      AddObject(c, c.lastPos, c.lastRot);
      statics.push_back(&c);
      break;
    }
    case Attach::BodyChild:
      target->children.push_back(&c);
      // Unlike in Detach, the rebuild can wait, since the new collider's shape stays alive.
      QueueBody(*target);
      break;
    case Attach::BodyTrigger:
      AddObject(c, Vec3{}, Quat{});  // placed by RebuildBody
      target->triggers.push_back(&c);
      QueueBody(*target);
      break;
    case Attach::None:
    case Attach::Parked:
      break;
  }
}

// Works out how the collider should be attached and makes the smallest change that gets there:
// nothing, a new shape in the same place, or a full detach and attach.
void PhysicsWorld::Impl::Resolve(ColliderState& c) {
  Collider& col = *c.self;
  Rigidbody* rb = col.attachedRigidbody();
  BodyState* target = rb ? &BodyAccess::State(*rb) : nullptr;
  detail::Attach want;
  if (rb) {
    bool mesh = col.shapeType() == ColliderShape::Mesh;
    if (mesh && !c.meshWarned) {
      c.meshWarned = true;
      col.engine().log().Error("MeshCollider '" + col.gameObject().name() +
                               "' is under a Rigidbody: mesh colliders are static only; it is ignored");
    }
    // A body that is not in this world cannot carry the collider, so it is parked.
    want = (mesh || target->world != &owner) ? Attach::Parked
                                             : (col.isTrigger() ? Attach::BodyTrigger : Attach::BodyChild);
  } else {
    want = col.isTrigger() ? Attach::StaticTrigger : Attach::Static;
  }
  // The target counts only for body attachments; for the others c.body is null.
  bool same = want == c.attach && (!IsBodyAttach(want) || target == c.body);
  if (same && !c.shapeDirty) return;
  if (same && c.shape) {  // only the shape changed
    // The body's shape or the Bullet object still points at the old shape until it is replaced, so
    // the shape is set aside, not freed.
    graveyard.push_back(std::move(c.shape));
    if (c.mesh) meshGraveyard.push_back(std::move(c.mesh));
    BuildShape(c);
    if (!c.shape) {
      Detach(c, true);
      // Detach leaves None, so Parked is set after it; a later Resolve that wants Parked then
      // finds nothing to do.
      c.attach = Attach::Parked;
      return;
    }
    switch (c.attach) {
      case Attach::Static:
      case Attach::StaticTrigger: {
        Transform& t = c.self->transform();
        // The Bullet object is swapped without Detach, so this path does not drop the collider's
        // contact pairs as leaving would.
        RemoveObject(c);
        c.lastPos = t.position();
        c.lastRot = t.rotation();
        c.watch.Raise();
        AddObject(c, c.lastPos, c.lastRot);
        break;
      }
      case Attach::BodyTrigger:
        RemoveObject(c);
        // The origin is a placeholder until the queued RebuildBody sets the real pose.
        AddObject(c, Vec3{}, Quat{});
        QueueBody(*c.body);
        break;
      case Attach::BodyChild:
        QueueBody(*c.body);
        break;
      default:
        break;
    }
    return;
  }
  // Must come before the shape is replaced: for a body's child it rebuilds the body at once, while
  // the old shape still exists.
  Detach(c, true);
  if (c.shapeDirty || !c.shape) {
    if (c.shape) graveyard.push_back(std::move(c.shape));
    if (c.mesh) meshGraveyard.push_back(std::move(c.mesh));
    BuildShape(c);
  }
  Attach(c, want, target);
}

}  // namespace engine
