#pragma once
// Private to platform/physics: PhysicsWorld's state behind its pimpl and the
// small helpers the files implementing it share (PhysicsWorld.cpp, the
// attachment, body rebuild, pose sync, contact and raycast files, WorldAccess).

// Only platform/physics's own files reach this folder: the module's target
// alone has it on its include path and defines CURB_PHYSICS_MODULE.
#ifndef CURB_PHYSICS_MODULE
#error "internal to platform/physics: include the module's public headers instead"
#endif

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "PhysicsInternal.h"

namespace engine {

namespace detail {

inline ProxyTag* TagOf(const btCollisionObject* o) {
  if (!o || o->getUserIndex() != kTagMagic) return nullptr;
  return static_cast<ProxyTag*>(o->getUserPointer());
}

inline uint64_t PairKey(const ColliderState* a, const ColliderState* b) {
  uint32_t x = a->id, y = b->id;
  if (x > y) std::swap(x, y);
  return (static_cast<uint64_t>(x) << 32) | y;
}

inline bool IsBodyAttach(Attach a) { return a == Attach::BodyChild || a == Attach::BodyTrigger; }
inline bool IsTriggerAttach(Attach a) { return a == Attach::StaticTrigger || a == Attach::BodyTrigger; }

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

inline ColliderState* ColliderForTag(const ProxyTag* t, int child) {
  if (!t) return nullptr;
  if (t->collider) return t->collider;
  BodyState* b = t->body;
  if (!b || b->children.empty()) return nullptr;
  if (!b->compound) return b->children[0];
  if (child < 0) return b->children[0];
  return child < static_cast<int>(b->children.size()) ? b->children[static_cast<size_t>(child)] : nullptr;
}

}  // namespace detail

struct PhysicsWorld::Impl {
  Impl(PhysicsWorld& o, Physics& p, Scene& s) : owner(o), physics(p), scene(s) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);  // statics are updated when they move
    world.setGravity(detail::Bt(p.gravity()));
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
  detail::OverlapFilter filter;

  std::vector<detail::ColliderState*> colliders;  // registered
  std::vector<detail::ColliderState*> statics;    // Static and StaticTrigger, pose-polled
  bool staticsMoved = true;  // raised by any of their pose watches
  std::vector<detail::ColliderState*> dirtyColliders;
  std::vector<detail::BodyState*> bodies;  // registered
  std::vector<detail::BodyState*> dirtyBodies;
  std::vector<btActionInterface*> actions;  // added directly to this world
  std::vector<std::unique_ptr<btCollisionShape>> graveyard;  // replaced shapes, until the flush ends
  std::vector<std::unique_ptr<btTriangleMesh>> meshGraveyard;

  // Touching pairs, in no particular order; each collider lists its own, so
  // finding a pair scans a few entries instead of hashing. Retired pairs are
  // kept for reuse, with their point buffers.
  // They live side by side in chunks (a step visits every pair), made as
  // needed and kept until the world goes.
  std::vector<detail::PairState*> pairs;
  std::vector<detail::PairState*> sparePairs;
  std::vector<std::unique_ptr<detail::PairState[]>> pairChunks;
  size_t pairChunkUsed = 0;  // of the last chunk
  std::vector<detail::PairState*> dropScratch;
  uint32_t nextSerial = 1;
  // Manifold index -> what it stood for at the last gather (see ManifoldPair).
  std::vector<detail::ManifoldPair> manifoldPairs;
  // Bumped whenever a collider attaches or detaches or a body is rebuilt:
  // what a collision object stands for may have changed.
  uint64_t attachVersion = 1;
  detail::ComponentKinds kinds;
  std::unordered_map<uint64_t, detail::NearState> nears;
  // MakeEvents' scratch: the step's events, and where each goes in the queue.
  struct EventOrder {
    int rank;      // exits, then enters, then stays
    uint64_t key;  // the pair's
    size_t index;  // in scratch
  };
  std::vector<detail::ContactEvent> scratch;
  std::vector<EventOrder> order;
  uint32_t step = 1;
  // This step's gather: pairs marked touching, of them new, and heard stays.
  // All marked and neither of the others: no event to make, no pair to drop.
  size_t marked = 0, entered = 0, staysToHear = 0;
  uint64_t stepVersion = 0;  // the engine's hierarchy version as this step's contacts were gathered
  bool stepping = false;  // inside Bullet's step (actions run): no flushing

  void QueueCollider(detail::ColliderState& c) {
    if (c.queued) return;
    c.queued = true;
    dirtyColliders.push_back(&c);
  }
  void QueueBody(detail::BodyState& b) {
    if (b.queued) return;
    b.queued = true;
    dirtyBodies.push_back(&b);
  }

  void AddObject(detail::ColliderState& c, Vec3 pos, Quat rot);
  void RemoveObject(detail::ColliderState& c);
  void Resolve(detail::ColliderState& c);
  void Attach(detail::ColliderState& c, detail::Attach want, detail::BodyState* target);
  void Detach(detail::ColliderState& c, bool events);
  void RebuildBody(detail::BodyState& b);
  void SyncActions(detail::BodyState& b);
  void RemoveBodyActions(detail::BodyState& b);
  void DropPairs(detail::ColliderState& c, bool events);
  detail::PairState* FindPair(const detail::ColliderState* c0, const detail::ColliderState* c1) const;
  detail::PairState& NewPair(detail::ColliderState* a, detail::ColliderState* b);
  void ErasePair(detail::PairState& ps);
  const detail::ColliderState::Hearing& Hear(detail::ColliderState& c);  // up to date
  bool Listens(detail::ColliderState& c) { return Hear(c).listens; }
  Contact SideOf(detail::ColliderState& c);  // the collider as the other side sees it
  void Flush();
  void PreStep(float dt);
  void PostStep();
  void Gather();
  detail::PairState& Touch(detail::ColliderState* c0, detail::ColliderState* c1);
  void Mark(detail::PairState& ps);  // touching in this step
  // A pair that now rests on manifold `index` (touching, both sides asleep).
  void Rest(detail::ManifoldPair& known, size_t index);
  // Touching in this step though not marked: kept resting, unheard, by Gather.
  bool KeptResting(const detail::PairState& ps) const;
  // Listens(a) || Listens(b), kept per pair; only between Gather and the end
  // of MakeEvents, where no game code runs and stepVersion is current.
  bool Heard(detail::PairState& ps) { return ps.heardVersion == stepVersion ? ps.heard : HearPair(ps); }
  bool HearPair(detail::PairState& ps);
  // Whether a behaviour on either side may still take this pair's stay
  // callback; most take only enters and exits, so a resting contact or an
  // object parked in a sensor makes no event each step. Asked once a step,
  // in Mark, and kept as PairState::staysHeard.
  bool HearsStay(detail::PairState& ps);
  void AddPoint(detail::PairState& ps, detail::ColliderState* c0, const btManifoldPoint& pt);
  void Near(detail::ColliderState* c0, detail::ColliderState* c1, const btManifoldPoint& pt);
  Vec3 VelocityAt(const detail::ColliderState& c, Vec3 p, bool beforeStep) const;
  void MakeEvents();
  void FillRaycastHit(const detail::WorldAccess::RayHit& h, Vec3 origin, Vec3 dir, float maxDistance,
                      RaycastHit& out) const;
};

}  // namespace engine
