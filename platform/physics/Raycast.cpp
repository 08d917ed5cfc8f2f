// Raycasts: PhysicsWorld::Raycast/RaycastAll and the module's closest-hit ray.

#include <algorithm>
#include <vector>

#include "PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

namespace {

// Rays that skip triggers (unless asked) and one body.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(bool triggers, const BodyState* skip, bool collectAll)
      : hitTriggers(triggers), ignore(skip), all(collectAll) {}
  bool hitTriggers;
  const BodyState* ignore;
  // When set, each accepted hit goes into hits and best stays empty; when clear, only best is
  // kept.
  bool all;
  WorldAccess::RayHit best;
  std::vector<WorldAccess::RayHit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!hitTriggers && !o->hasContactResponse()) return false;
    if (ignore) {
      // An object without a tag belongs to no body of ours, so it can't be the ignored one and
      // stays in the test.
      ProxyTag* t = TagOf(o);
      if (t && t->body == ignore) return false;
    }
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    WorldAccess::RayHit h;
    h.object = r.m_collisionObject;
    // Bullet passes the child number of a compound in m_triangleIndex too, which is how a hit on a
    // body is traced to one of its colliders. Without shape info there is no child: -1.
    h.child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    h.fraction = r.m_hitFraction;
    h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (h.normal.length2() > 0) h.normal.normalize();
    if (all) {
      hits.push_back(h);
      // The unchanged fraction leaves the ray at full length, so farther objects are still
      // reported. m_collisionObject isn't set on this path, so hasHit() stays false and the caller
      // must read hits.
      return m_closestHitFraction;
    }
    // Shortening the ray to this hit makes Bullet drop what lies beyond it, so the last hit stored
    // is the closest.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = h;
    return r.m_hitFraction;
  }
};

}  // namespace

// dir must be unit length and maxDistance the length the ray was really cast with, as the fraction
// is a share of it: 0.25 of a 40 m ray gives a distance of 10.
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
  // Written as a negated comparison so that a NaN distance is refused along with zero and negative
  // ones.
  if (dir == Vec3{} || !(maxDistance > 0)) return false;
  // An infinite distance would put NaN in the end point wherever dir has a zero component (0 *
  // inf).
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
  // Sorting by fraction is what lets the loop below keep the first hit of a collider as its
  // nearest.
  std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
  for (const auto& h : cb.hits) {
    RaycastHit r;
    impl_->FillRaycastHit(h, origin, dir, maxDistance, r);
    // One hit per collider (a mesh reports every triangle it crosses): the nearest.
    bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == r.collider; });
    // Hits with a null collider compare equal as well, so they share one entry.
    if (!seen) out.push_back(std::move(r));
  }
  return out;
}

// On a miss hit is left as it was. The fraction in it is relative to from and to.
bool WorldAccess::RayClosest(PhysicsWorld& w, const btVector3& from, const btVector3& to, bool hitTriggers,
                             const BodyState* ignore, RayHit& hit) {
  w.impl_->Flush();
  RayCallback cb(hitTriggers, ignore, false);
  w.impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  hit = cb.best;
  return true;
}

}  // namespace engine
