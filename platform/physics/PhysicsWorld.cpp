#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsInternal.h"

namespace engine {

using namespace detail;

namespace {

ProxyTag* TagOf(const btCollisionObject* o) {
  if (!o || o->getUserIndex() != kTagMagic) return nullptr;
  return static_cast<ProxyTag*>(o->getUserPointer());
}

uint64_t PairKey(const ColliderState* a, const ColliderState* b) {
  uint32_t x = a->id, y = b->id;
  if (x > y) std::swap(x, y);
  return (static_cast<uint64_t>(x) << 32) | y;
}

bool IsBodyAttach(Attach a) { return a == Attach::BodyChild || a == Attach::BodyTrigger; }
bool IsTriggerAttach(Attach a) { return a == Attach::StaticTrigger || a == Attach::BodyTrigger; }

template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

// Keeps a body's own triggers (and several triggers of one body) from
// pairing with it, on top of the group/mask test.
struct OverlapFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    ProxyTag* t0 = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    ProxyTag* t1 = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return !(t0 && t1 && t0->body && t0->body == t1->body);
  }
};

struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* p) override {
    auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
    if (!o->isStaticOrKinematicObject()) o->activate(true);
    return true;
  }
};

// Rays that skip triggers (unless asked) and one body.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(bool triggers, const BodyState* skip, bool collectAll)
      : hitTriggers(triggers), ignore(skip), all(collectAll) {}
  bool hitTriggers;
  const BodyState* ignore;
  bool all;
  WorldAccess::RayHit best;
  std::vector<WorldAccess::RayHit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!hitTriggers && !o->hasContactResponse()) return false;
    if (ignore) {
      ProxyTag* t = TagOf(o);
      if (t && t->body == ignore) return false;
    }
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    WorldAccess::RayHit h;
    h.object = r.m_collisionObject;
    h.child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    h.fraction = r.m_hitFraction;
    h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (h.normal.length2() > 0) h.normal.normalize();
    if (all) {
      hits.push_back(h);
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = h;
    return r.m_hitFraction;
  }
};

}  // namespace

ComponentKinds::Kind ComponentKinds::Of(const Component& c) {
  const std::type_info* type = &typeid(c);
  Entry& slot = recent_[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
  if (slot.type == type) return slot.kind;
  for (const Entry& e : known_)
    if (e.type == type) {
      slot = e;
      return e.kind;
    }
  Kind k = NotBehaviour;
  if (dynamic_cast<const Collider*>(&c)) k = ColliderKind;
  else if (dynamic_cast<const Rigidbody*>(&c)) k = RigidbodyKind;
  else if (dynamic_cast<const Behaviour*>(&c)) k = Listener;
  known_.push_back({type, k});
  slot = known_.back();
  return k;
}

bool PoseChain::Same(const Transform& t) const {
  if (!valid_) return false;
  size_t i = 0;
  for (const Transform* x = &t; x; x = x->parent(), ++i) {
    if (i == links_.size()) return false;
    const Link& l = links_[i];
    // NaN never compares equal, so a NaN pose is always re-read (as before).
    if (!(l.pos == x->localPosition() && l.rot == x->localRotation() && l.scale == x->localScale())) return false;
  }
  return i == links_.size();
}

void PoseChain::Record(const Transform& t) {
  links_.clear();
  for (const Transform* x = &t; x; x = x->parent())
    links_.push_back({x->localPosition(), x->localRotation(), x->localScale()});
  valid_ = true;
}

struct PhysicsWorld::Impl {
  Impl(PhysicsWorld& o, Physics& p, Scene& s) : owner(o), physics(p), scene(s) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);  // statics are updated when they move
    world.setGravity(Bt(p.gravity()));
  }
  ~Impl();

  PhysicsWorld& owner;
  Physics& physics;
  Scene& scene;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  OverlapFilter filter;

  std::vector<ColliderState*> colliders;  // registered
  std::vector<ColliderState*> statics;    // Static and StaticTrigger, pose-polled
  std::vector<ColliderState*> dirtyColliders;
  std::vector<BodyState*> bodies;  // registered
  std::vector<BodyState*> dirtyBodies;
  std::vector<btActionInterface*> actions;  // added directly to this world
  std::vector<std::unique_ptr<btCollisionShape>> graveyard;  // replaced shapes, until the flush ends
  std::vector<std::unique_ptr<btTriangleMesh>> meshGraveyard;

  // Touching pairs, in no particular order; each collider lists its own, so
  // finding a pair scans a few entries instead of hashing. Retired pairs are
  // kept for reuse, with their point buffers.
  std::vector<std::unique_ptr<PairState>> pairs;
  std::vector<std::unique_ptr<PairState>> sparePairs;
  std::vector<PairState*> dropScratch;
  ComponentKinds kinds;
  std::unordered_map<uint64_t, NearState> nears;
  std::vector<std::pair<uint64_t, ContactEvent>> scratch;
  uint32_t step = 1;
  bool stepping = false;  // inside Bullet's step (actions run): no flushing

  void QueueCollider(ColliderState& c) {
    if (c.queued) return;
    c.queued = true;
    dirtyColliders.push_back(&c);
  }
  void QueueBody(BodyState& b) {
    if (b.queued) return;
    b.queued = true;
    dirtyBodies.push_back(&b);
  }

  void AddObject(ColliderState& c, Vec3 pos, Quat rot);
  void RemoveObject(ColliderState& c);
  void Resolve(ColliderState& c);
  void Attach(ColliderState& c, detail::Attach want, BodyState* target);
  void Detach(ColliderState& c, bool events);
  void RebuildBody(BodyState& b);
  void SyncActions(BodyState& b);
  void RemoveBodyActions(BodyState& b);
  void DropPairs(ColliderState& c, bool events);
  PairState* FindPair(const ColliderState* c0, const ColliderState* c1) const;
  PairState& NewPair(ColliderState* a, ColliderState* b);
  void ErasePair(PairState& ps);
  bool ObjectListens(const GameObject& o, const Component* skipA, const Component* skipB);
  bool ListensNow(const ColliderState& c);
  bool Listens(ColliderState& c);  // cached for the current step
  void Flush();
  void PreStep(float dt);
  void PostStep();
  void Gather();
  PairState& Touch(ColliderState* c0, ColliderState* c1);
  void AddPoint(PairState& ps, ColliderState* c0, const btManifoldPoint& pt);
  void Near(ColliderState* c0, ColliderState* c1, const btManifoldPoint& pt);
  Vec3 VelocityAt(const ColliderState& c, Vec3 p, bool beforeStep) const;
  void MakeEvents();
  void FillRaycastHit(const WorldAccess::RayHit& h, Vec3 origin, Vec3 dir, float maxDistance,
                      RaycastHit& out) const;
};

// ---------------------------------------------------------------------------
// Registration

static Contact SideOf(ColliderState& c) {
  Contact k;
  k.collider = c.self;
  k.rigidbody = c.body ? c.body->self : c.self->attachedRigidbody();
  k.gameObject = &c.self->gameObject();
  k.root = &c.self->gameObject().root();
  return k;
}

// Whether anything but physics components listens on the collider's object
// or its body's object (events nobody hears are not built).
bool PhysicsWorld::Impl::ObjectListens(const GameObject& o, const Component* skipA, const Component* skipB) {
  for (const auto& up : o.components()) {
    const Component* c = up.get();
    if (c == skipA || c == skipB) continue;
    const Behaviour* b = kinds.AsListener(*c);
    if (b && b->isActiveAndEnabled()) return true;
  }
  return false;
}

bool PhysicsWorld::Impl::ListensNow(const ColliderState& c) {
  const Collider* self = c.self;
  const Rigidbody* rb = c.body ? c.body->self : nullptr;
  const GameObject& o = self->gameObject();
  if (ObjectListens(o, self, rb)) return true;
  if (!rb) {  // as Collider::attachedRigidbody, without the casts
    for (const GameObject* x = &o; x && !rb; x = x->parent())
      for (const auto& up : x->components())
        if (kinds.Of(*up) == ComponentKinds::RigidbodyKind) {
          rb = static_cast<const Rigidbody*>(up.get());
          break;
        }
  }
  return rb && &rb->gameObject() != &o && ObjectListens(rb->gameObject(), self, rb);
}

bool PhysicsWorld::Impl::Listens(ColliderState& c) {
  if (c.listenStep != step) {
    c.listenStep = step;
    c.listens = ListensNow(c);
  }
  return c.listens;
}

PairState* PhysicsWorld::Impl::FindPair(const ColliderState* c0, const ColliderState* c1) const {
  // Scan the shorter list: a crate has a pair or two, the ground it rests on many.
  const ColliderState* mine = c0->pairs.size() <= c1->pairs.size() ? c0 : c1;
  const ColliderState* other = mine == c0 ? c1 : c0;
  for (PairState* ps : mine->pairs)
    if (ps->a == other || ps->b == other) return ps;
  return nullptr;
}

PairState& PhysicsWorld::Impl::NewPair(ColliderState* a, ColliderState* b) {
  std::unique_ptr<PairState> ps;
  if (!sparePairs.empty()) {
    ps = std::move(sparePairs.back());
    sparePairs.pop_back();
  } else {
    ps = std::make_unique<PairState>();
  }
  ps->a = a;
  ps->b = b;
  ps->seen = 0;
  ps->entered = 0;
  ps->trigger = false;
  ps->keepPoints = false;
  ps->points.clear();
  ps->slot = pairs.size();
  a->pairs.push_back(ps.get());
  b->pairs.push_back(ps.get());
  pairs.push_back(std::move(ps));
  return *pairs.back();
}

void PhysicsWorld::Impl::ErasePair(PairState& ps) {
  for (ColliderState* c : {ps.a, ps.b}) {
    auto it = std::find(c->pairs.begin(), c->pairs.end(), &ps);
    if (it != c->pairs.end()) {
      *it = c->pairs.back();
      c->pairs.pop_back();
    }
  }
  size_t slot = ps.slot;
  std::unique_ptr<PairState> mine = std::move(pairs[slot]);
  if (slot + 1 != pairs.size()) {
    pairs[slot] = std::move(pairs.back());
    pairs[slot]->slot = slot;
  }
  pairs.pop_back();
  mine->a = mine->b = nullptr;
  sparePairs.push_back(std::move(mine));
}

void PhysicsWorld::Impl::DropPairs(ColliderState& c, bool events) {
  if (c.pairs.empty()) return;
  auto& queue = PhysicsAccess::Events(physics);
  // Exits in collider creation order of the pairs, whatever order they were made in.
  std::vector<PairState*> mine;
  mine.swap(dropScratch);  // DropPairs can nest (through RebuildBody): each call owns its list
  mine.assign(c.pairs.begin(), c.pairs.end());
  std::sort(mine.begin(), mine.end(),
            [](const PairState* x, const PairState* y) { return PairKey(x->a, x->b) < PairKey(y->a, y->b); });
  for (PairState* ps : mine) {
    if (events && (ListensNow(*ps->a) || ListensNow(*ps->b))) {
      ContactEvent e;
      e.kind = ContactEvent::Exit;
      e.trigger = ps->trigger;
      e.a = SideOf(*ps->a);
      e.b = SideOf(*ps->b);
      queue.push_back(std::move(e));
    }
    ErasePair(*ps);
  }
  mine.clear();
  if (mine.capacity() > dropScratch.capacity()) mine.swap(dropScratch);
}

void PhysicsWorld::Impl::AddObject(ColliderState& c, Vec3 pos, Quat rot) {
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
  o->setWorldTransform(btTransform(Bt(rot), Bt(pos + rot * c.scaledCenter)));
  // Static objects sleep like Bullet's static bodies; a body's triggers stay awake.
  o->forceActivationState(c.attach == Attach::BodyTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  world.addCollisionObject(o.get(), group, mask);
  c.object = std::move(o);
}

void PhysicsWorld::Impl::RemoveObject(ColliderState& c) {
  if (!c.object) return;
  world.removeCollisionObject(c.object.get());
  c.object.reset();
  c.tag.body = nullptr;
}

void PhysicsWorld::Impl::Detach(ColliderState& c, bool events) {
  DropPairs(c, events);
  BodyState* b = c.body;
  switch (c.attach) {
    case Attach::Static:
    case Attach::StaticTrigger:
      RemoveObject(c);
      EraseValue(statics, &c);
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

void PhysicsWorld::Impl::Attach(ColliderState& c, detail::Attach want, BodyState* target) {
  if (want != Attach::Parked && !c.shape) want = Attach::Parked;
  c.attach = want;
  c.body = IsBodyAttach(want) ? target : nullptr;
  switch (want) {
    case Attach::Static:
    case Attach::StaticTrigger: {
      Transform& t = c.self->transform();
      c.lastPos = t.position();
      c.lastRot = t.rotation();
      c.lastChain.Forget();
      c.transform = &t;
      AddObject(c, c.lastPos, c.lastRot);
      statics.push_back(&c);
      break;
    }
    case Attach::BodyChild:
      target->children.push_back(&c);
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
    want = (mesh || target->world != &owner) ? Attach::Parked
                                             : (col.isTrigger() ? Attach::BodyTrigger : Attach::BodyChild);
  } else {
    want = col.isTrigger() ? Attach::StaticTrigger : Attach::Static;
  }
  bool same = want == c.attach && (!IsBodyAttach(want) || target == c.body);
  if (same && !c.shapeDirty) return;
  if (same && c.shape) {  // only the shape changed
    graveyard.push_back(std::move(c.shape));
    if (c.mesh) meshGraveyard.push_back(std::move(c.mesh));
    BuildShape(c);
    if (!c.shape) {
      Detach(c, true);
      c.attach = Attach::Parked;
      return;
    }
    switch (c.attach) {
      case Attach::Static:
      case Attach::StaticTrigger: {
        Transform& t = c.self->transform();
        RemoveObject(c);
        c.lastPos = t.position();
        c.lastRot = t.rotation();
        c.lastChain.Forget();
        AddObject(c, c.lastPos, c.lastRot);
        break;
      }
      case Attach::BodyTrigger:
        RemoveObject(c);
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
  Detach(c, true);
  if (c.shapeDirty || !c.shape) {
    if (c.shape) graveyard.push_back(std::move(c.shape));
    if (c.mesh) meshGraveyard.push_back(std::move(c.mesh));
    BuildShape(c);
  }
  Attach(c, want, target);
}

void PhysicsWorld::Impl::SyncActions(BodyState& b) {
  for (btActionInterface* a : b.actions) {
    if (std::find(b.actionsInWorld.begin(), b.actionsInWorld.end(), a) != b.actionsInWorld.end()) continue;
    world.addAction(a);
    b.actionsInWorld.push_back(a);
  }
}

void PhysicsWorld::Impl::RemoveBodyActions(BodyState& b) {
  for (btActionInterface* a : b.actionsInWorld) world.removeAction(a);
  b.actionsInWorld.clear();
}

void PhysicsWorld::Impl::RebuildBody(BodyState& b) {
  btRigidBody& rb = *b.body;
  if (b.inBullet) {
    world.removeRigidBody(&rb);
    b.inBullet = false;
  }
  b.shapeDirty = false;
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
  Vec3 autoMetres = volume > 0 ? weighted / volume : (kids.empty() ? Vec3{} : kids[0].pos);
  auto safeDiv = [](float v, float s) { return std::fabs(s) < 1e-12f ? 0.f : v / s; };
  b.autoCom = {safeDiv(autoMetres.x, lossy.x), safeDiv(autoMetres.y, lossy.y), safeDiv(autoMetres.z, lossy.z)};
  b.comOffset = b.customCom ? Scale(b.com, lossy) : autoMetres;

  // Shape: nothing, the one collider as it is when it sits at the centre of
  // mass unrotated, else a compound in collider order.
  btCollisionShape* shape = b.empty.get();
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
  if (b.kinematic) world.addRigidBody(&rb, kGroupKinematic, kMaskKinematic);
  else world.addRigidBody(&rb, kGroupDynamic, kMaskDynamic);
  b.inBullet = true;
  SyncActions(b);

  for (ColliderState* c : b.triggers) {
    Child k = relPose(*c);
    c->local = btTransform(Bt(k.rot), Bt(k.pos - b.comOffset));
    if (c->object) {
      c->object->setWorldTransform(pose * c->local);
      world.updateSingleAabb(c->object.get());
    }
  }
}

void PhysicsWorld::Impl::Flush() {
  if (stepping) return;  // e.g. a wheel ray from an action: the world must not change under Bullet
  // Colliders may queue bodies; bodies are rebuilt once, after.
  for (size_t i = 0; i < dirtyColliders.size(); ++i) {
    ColliderState* c = dirtyColliders[i];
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
  graveyard.clear();
  meshGraveyard.clear();
}

PhysicsWorld::Impl::~Impl() {
  for (ColliderState* c : colliders) {
    RemoveObject(*c);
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
    b->body->setCollisionShape(b->empty.get());
    b->compound.reset();
    b->children.clear();
    b->triggers.clear();
    b->world = nullptr;
    b->queued = false;
  }
  for (btActionInterface* a : actions) world.removeAction(a);
}

// ---------------------------------------------------------------------------
// Stepping

void PhysicsWorld::Impl::PreStep(float dt) {
  // Static colliders moved by game code.
  for (ColliderState* c : statics) {
    Transform& t = *c->transform;
    if (c->lastChain.Same(t)) continue;  // not moved since lastPos was read
    Vec3 p = t.position();
    Quat q = t.rotation();
    c->lastChain.Record(t);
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
    btRigidBody& rb = *b->body;
    Transform& t = b->self->transform();
    Vec3 p = t.position();
    Quat q = t.rotation();
    if (b->kinematic) {
      rb.setWorldTransform(b->BodyTransformFor(b->hasMovePos ? b->movePos : p, b->hasMoveRot ? b->moveRot : q));
    } else {
      if (b->hasMovePos || b->hasMoveRot || p != b->lastPos || q != b->lastRot) {
        btTransform pose = b->BodyTransformFor(b->hasMovePos ? b->movePos : p, b->hasMoveRot ? b->moveRot : q);
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        rb.activate(true);
        b->lastPos = p;
        b->lastRot = q;
      }
      if (b->dampingDt != dt) {
        b->dampingDt = dt;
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
    b->prevLin = En(rb.getLinearVelocity() +
                    (rb.getGravity() + rb.getTotalForce() * rb.getInvMass()) * rb.getLinearFactor() * dt);
    b->prevAng = En(rb.getAngularVelocity());
    b->prevCom = En(rb.getCenterOfMassPosition());
    b->activeBefore = rb.isActive();
    for (ColliderState* c : b->triggers) c->object->setWorldTransform(rb.getWorldTransform() * c->local);
  }
}

void PhysicsWorld::Impl::PostStep() {
  for (BodyState* b : bodies) {
    if (!b->inBullet) continue;
    btRigidBody& rb = *b->body;
    Transform& t = b->self->transform();
    if (b->kinematic) {
      if (b->hasMovePos) t.SetPosition(b->movePos);
      if (b->hasMoveRot) t.SetRotation(b->moveRot);
      if (b->hasMovePos || b->hasMoveRot) {
        b->lastPos = t.position();
        b->lastRot = t.rotation();
      }
    } else if (b->activeBefore || rb.isActive()) {
      const btTransform& pose = rb.getWorldTransform();
      Quat q = En(pose.getRotation());
      t.SetPosition(En(pose.getOrigin()) - q * b->comOffset);
      t.SetRotation(q);
      b->lastPos = t.position();
      b->lastRot = t.rotation();
    }
    b->hasMovePos = b->hasMoveRot = false;
    for (ColliderState* c : b->triggers) {
      c->object->setWorldTransform(rb.getWorldTransform() * c->local);
      world.updateSingleAabb(c->object.get());
    }
  }
}

// ---------------------------------------------------------------------------
// Contacts

static ColliderState* ColliderForTag(const ProxyTag* t, int child) {
  if (!t) return nullptr;
  if (t->collider) return t->collider;
  BodyState* b = t->body;
  if (!b || b->children.empty()) return nullptr;
  if (!b->compound) return b->children[0];
  if (child < 0) return b->children[0];
  return child < static_cast<int>(b->children.size()) ? b->children[static_cast<size_t>(child)] : nullptr;
}

Vec3 PhysicsWorld::Impl::VelocityAt(const ColliderState& c, Vec3 p, bool beforeStep) const {
  const BodyState* b = c.body;
  if (!b || c.attach != Attach::BodyChild) return {};
  if (beforeStep) return b->prevLin + Cross(b->prevAng, p - b->prevCom);
  const btRigidBody& rb = *b->body;
  return En(rb.getVelocityInLocalPoint(Bt(p) - rb.getCenterOfMassPosition()));
}

// The pair of c0 and c1, marked touching in this step.
PairState& PhysicsWorld::Impl::Touch(ColliderState* c0, ColliderState* c1) {
  PairState* found = FindPair(c0, c1);
  if (!found) {
    bool swap = c0->id > c1->id;
    found = &NewPair(swap ? c1 : c0, swap ? c0 : c1);
    found->entered = step;
    found->trigger = IsTriggerAttach(c0->attach) || IsTriggerAttach(c1->attach);
  }
  PairState& ps = *found;
  if (ps.seen != step) {
    ps.seen = step;
    ps.points.clear();
    ps.keepPoints = !ps.trigger && (Listens(*ps.a) || Listens(*ps.b));
  }
  return ps;
}

void PhysicsWorld::Impl::AddPoint(PairState& ps, ColliderState* c0, const btManifoldPoint& pt) {
  if (!ps.keepPoints) return;
  // normalWorldOnB points from body1 toward body0 (c0).
  Vec3 n = En(pt.m_normalWorldOnB);
  Vec3 mid = (En(pt.getPositionWorldOnA()) + En(pt.getPositionWorldOnB())) * 0.5f;
  ps.points.push_back({mid, c0 == ps.a ? n : -n});
}

void PhysicsWorld::Impl::Near(ColliderState* c0, ColliderState* c1, const btManifoldPoint& pt) {
  if (IsTriggerAttach(c0->attach) || IsTriggerAttach(c1->attach)) return;
  if (FindPair(c0, c1)) return;
  uint64_t key = PairKey(c0, c1);
  ColliderState* a = c0->id < c1->id ? c0 : c1;
  ColliderState* b = a == c0 ? c1 : c0;
  Vec3 p = En(pt.getPositionWorldOnB());
  nears[key] = {step, VelocityAt(*b, p, true) - VelocityAt(*a, p, true)};
}

void PhysicsWorld::Impl::Gather() {
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    if (np == 0) continue;
    ProxyTag* t0 = TagOf(m->getBody0());
    ProxyTag* t1 = TagOf(m->getBody1());
    if (!t0 || !t1) continue;
    bool perPoint = (!t0->collider && t0->body && t0->body->compound) ||
                    (!t1->collider && t1->body && t1->body->compound);
    if (!perPoint) {
      ColliderState* c0 = ColliderForTag(t0, -1);
      ColliderState* c1 = ColliderForTag(t1, -1);
      if (!c0 || !c1 || c0 == c1) continue;
      PairState* ps = nullptr;  // found once per manifold, not per point
      for (int j = 0; j < np; ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        if (pt.getDistance() <= 0) {
          if (!ps) ps = &Touch(c0, c1);
          AddPoint(*ps, c0, pt);
        }
      }
      if (!ps) Near(c0, c1, m->getContactPoint(0));
      continue;
    }
    for (int j = 0; j < np; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderState* c0 = ColliderForTag(t0, pt.m_index0);
      ColliderState* c1 = ColliderForTag(t1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1 || (c0->body && c0->body == c1->body)) continue;
      if (pt.getDistance() <= 0) AddPoint(Touch(c0, c1), c0, pt);
      else Near(c0, c1, pt);
    }
  }
}

void PhysicsWorld::Impl::MakeEvents() {
  auto& out = scratch;
  out.clear();
  for (size_t i = 0; i < pairs.size();) {
    PairState& ps = *pairs[i];
    uint64_t key = PairKey(ps.a, ps.b);
    bool gone = ps.seen != step;
    bool listens = Listens(*ps.a) || Listens(*ps.b);
    if (listens) {
      ContactEvent e;
      e.kind = gone ? ContactEvent::Exit : ps.entered == step ? ContactEvent::Enter : ContactEvent::Stay;
      e.trigger = ps.trigger;
      e.a = SideOf(*ps.a);
      e.b = SideOf(*ps.b);
      if (!ps.trigger) {
        Vec3 at;
        if (!gone && !ps.points.empty()) {
          for (const PointData& p : ps.points) at += p.point;
          at = at / static_cast<float>(ps.points.size());
          e.points = ps.points;
        } else {
          at = ps.a->self->transform().position();
        }
        bool found = false;
        if (e.kind == ContactEvent::Enter) {
          auto n = nears.find(key);
          if (n != nears.end() && n->second.step + 1 == step) {
            e.relVel = n->second.relVel;
            found = true;
          }
        }
        if (!found) {
          bool before = e.kind == ContactEvent::Enter;
          e.relVel = VelocityAt(*ps.b, at, before) - VelocityAt(*ps.a, at, before);
        }
      }
      out.push_back({key, std::move(e)});
    }
    if (gone) ErasePair(ps);  // the last pair moves into slot i
    else ++i;
  }
  // A stable order, whatever the hash map's: exits, enters, stays, each by
  // collider creation order.
  std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) {
    auto rank = [](ContactEvent::Kind k) { return k == ContactEvent::Exit ? 0 : k == ContactEvent::Enter ? 1 : 2; };
    int rx = rank(x.second.kind), ry = rank(y.second.kind);
    return rx != ry ? rx < ry : x.first < y.first;
  });
  auto& queue = PhysicsAccess::Events(physics);
  for (auto& [key, e] : out) queue.push_back(std::move(e));
  out.clear();
  // Approaches older than the last step are no use.
  for (auto it = nears.begin(); it != nears.end();)
    it = it->second.step + 1 < step ? nears.erase(it) : std::next(it);
}

// ---------------------------------------------------------------------------
// Public

PhysicsWorld::PhysicsWorld(Physics& physics, Scene& scene)
    : impl_(std::make_unique<Impl>(*this, physics, scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

Physics& PhysicsWorld::physics() const { return impl_->physics; }
Scene& PhysicsWorld::scene() const { return impl_->scene; }

Vec3 PhysicsWorld::gravity() const { return En(impl_->world.getGravity()); }
void PhysicsWorld::setGravity(Vec3 g) {
  impl_->world.setGravity(Bt(g));
  for (BodyState* b : impl_->bodies)
    if (b->inBullet && !b->kinematic) b->body->activate(true);
}

void PhysicsWorld::Flush() { impl_->Flush(); }

void PhysicsWorld::Step(float seconds) {
  Impl& m = *impl_;
  m.Flush();
  m.PreStep(seconds);
  m.stepping = true;
  m.world.stepSimulation(seconds, 1, seconds);
  m.stepping = false;
  m.PostStep();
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

size_t PhysicsWorld::contactPairCount() const { return impl_->pairs.size(); }

void PhysicsWorld::Impl::FillRaycastHit(const WorldAccess::RayHit& h, Vec3 origin, Vec3 dir, float maxDistance,
                                        RaycastHit& out) const {
  ColliderState* c = ColliderForTag(TagOf(h.object), h.child);
  out.distance = h.fraction * maxDistance;
  out.point = origin + dir * out.distance;
  out.normal = En(h.normal);
  out.collider = c ? c->self : nullptr;
  out.rigidbody = c && c->body ? c->body->self : nullptr;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers) const {
  Vec3 dir = direction.Normalized();
  if (dir == Vec3{} || !(maxDistance > 0)) return false;
  maxDistance = std::min(maxDistance, 1e6f);
  WorldAccess::RayHit h;
  if (!WorldAccess::RayClosest(const_cast<PhysicsWorld&>(*this), Bt(origin), Bt(origin + dir * maxDistance),
                               hitTriggers, nullptr, h))
    return false;
  impl_->FillRaycastHit(h, origin, dir, maxDistance, hit);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 bool hitTriggers) const {
  std::vector<RaycastHit> out;
  Vec3 dir = direction.Normalized();
  if (dir == Vec3{} || !(maxDistance > 0)) return out;
  maxDistance = std::min(maxDistance, 1e6f);
  impl_->Flush();
  RayCallback cb(hitTriggers, nullptr, true);
  impl_->world.rayTest(Bt(origin), Bt(origin + dir * maxDistance), cb);
  std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
  for (const auto& h : cb.hits) {
    RaycastHit r;
    impl_->FillRaycastHit(h, origin, dir, maxDistance, r);
    // One hit per collider (a mesh reports every triangle it crosses): the nearest.
    bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == r.collider; });
    if (!seen) out.push_back(std::move(r));
  }
  return out;
}

// ---------------------------------------------------------------------------
// Access for the rest of the module

btDiscreteDynamicsWorld& WorldAccess::Bullet(PhysicsWorld& w) { return w.impl_->world; }

void WorldAccess::Register(PhysicsWorld& w, ColliderState& c) {
  PhysicsWorld::Impl& m = *w.impl_;
  c.world = &w;
  c.attach = Attach::None;
  c.listenStep = 0;  // worked out against another world's step count
  m.colliders.push_back(&c);
  m.QueueCollider(c);
}

void WorldAccess::Unregister(PhysicsWorld& w, ColliderState& c) {
  PhysicsWorld::Impl& m = *w.impl_;
  m.Detach(c, !c.dying);
  EraseValue(m.colliders, &c);
  if (c.queued) {
    EraseValue(m.dirtyColliders, &c);
    c.queued = false;
  }
  c.world = nullptr;
}

void WorldAccess::Register(PhysicsWorld& w, BodyState& b) {
  PhysicsWorld::Impl& m = *w.impl_;
  b.world = &w;
  m.bodies.push_back(&b);
  m.QueueBody(b);
  // Colliders already in the world below this body now belong to it.
  std::vector<Collider*> below;
  b.self->gameObject().GetComponentsInChildren(below);
  for (Collider* col : below) {
    ColliderState& c = ColliderAccess::State(*col);
    if (c.world == &w) m.QueueCollider(c);
  }
}

void WorldAccess::Unregister(PhysicsWorld& w, BodyState& b) {
  PhysicsWorld::Impl& m = *w.impl_;
  bool events = !b.dying;
  // Its colliders leave with it; they are looked at again at the next flush
  // (parked while the Rigidbody is there but disabled, static once it is gone).
  std::vector<ColliderState*> attached = b.children;
  attached.insert(attached.end(), b.triggers.begin(), b.triggers.end());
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
  if (b.inBullet) m.world.removeRigidBody(b.body.get());
  b.inBullet = false;
  b.body->setCollisionShape(b.empty.get());
  b.compound.reset();
  EraseValue(m.bodies, &b);
  if (b.queued) {
    EraseValue(m.dirtyBodies, &b);
    b.queued = false;
  }
  b.world = nullptr;
}

void WorldAccess::Leftovers(PhysicsWorld& w, std::vector<Ref<Rigidbody>>& bodies,
                            std::vector<Ref<Collider>>& colliders) {
  PhysicsWorld::Impl& m = *w.impl_;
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

void WorldAccess::BodyChanged(PhysicsWorld& w, BodyState& b) {
  b.shapeDirty = true;
  w.impl_->QueueBody(b);
}

void WorldAccess::ZeroVelocity(PhysicsWorld&, BodyState& b) {
  // Nothing may carry the body on: forces already handed to Bullet and the
  // interpolation velocities go too.
  btRigidBody* rb = b.body.get();
  rb->clearForces();
  rb->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  rb->setInterpolationAngularVelocity(btVector3(0, 0, 0));
}

void WorldAccess::Teleported(PhysicsWorld& w, BodyState& b) {
  if (!b.inBullet) return;
  PhysicsWorld::Impl& m = *w.impl_;
  btRigidBody* rb = b.body.get();
  rb->activate(true);
  m.world.updateSingleAabb(rb);
  for (ColliderState* c : b.triggers) {
    c->object->setWorldTransform(rb->getWorldTransform() * c->local);
    m.world.updateSingleAabb(c->object.get());
  }
  ZeroVelocity(w, b);
}

void WorldAccess::AddAction(PhysicsWorld& w, btActionInterface* a) {
  auto& v = w.impl_->actions;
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
  if (b.world && b.inBullet) b.world->impl_->SyncActions(b);
}

void WorldAccess::RemoveBodyAction(BodyState& b, btActionInterface* a) {
  EraseValue(b.actions, a);
  auto it = std::find(b.actionsInWorld.begin(), b.actionsInWorld.end(), a);
  if (it == b.actionsInWorld.end()) return;
  b.actionsInWorld.erase(it);
  if (b.world) b.world->impl_->world.removeAction(a);
}

bool WorldAccess::RayClosest(PhysicsWorld& w, const btVector3& from, const btVector3& to, bool hitTriggers,
                             const BodyState* ignore, RayHit& hit) {
  w.impl_->Flush();
  RayCallback cb(hitTriggers, ignore, false);
  w.impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  hit = cb.best;
  return true;
}

BodyState* detail::BodyFor(const btCollisionObject* o) {
  ProxyTag* t = TagOf(o);
  return t ? t->body : nullptr;
}

ColliderState* detail::ColliderFor(const btCollisionObject* o, int childIndex) { return ColliderForTag(TagOf(o), childIndex); }

bool detail::IsTrigger(const btCollisionObject* o) { return o && !o->hasContactResponse(); }

}  // namespace engine
