// Contact gathering: Bullet's manifolds after a step into touching pairs,
// their points, and near misses' approach speeds.

#include <algorithm>

#include "PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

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
    ++entered;
    found->trigger = IsTriggerAttach(c0->attach) || IsTriggerAttach(c1->attach);
  }
  Mark(*found);
  return *found;
}

void PhysicsWorld::Impl::Mark(PairState& ps) {
  if (ps.seen == step) return;
  ps.seen = step;
  ps.points.clear();
  const bool heard = Heard(ps);
  ps.staysHeard = heard && ps.entered != step && HearsStay(ps);
  ++marked;
  staysToHear += ps.staysHeard;
  // Points go only with collision enters and heard stays (an exit has none).
  ps.keepPoints = !ps.trigger && heard && (ps.entered == step || ps.staysHeard);
}

bool PhysicsWorld::Impl::HearPair(PairState& ps) {
  ps.heardVersion = stepVersion;
  ps.heard = Listens(*ps.a) || Listens(*ps.b);
  return ps.heard;
}

bool PhysicsWorld::Impl::HearsStay(PairState& ps) {
  const Behaviour::ContactCallback stay = ps.trigger ? Behaviour::TriggerStay : Behaviour::CollisionStay;
  auto takes = [stay](const ColliderState::Hearing& h) {
    return std::any_of(h.listeners.begin(), h.listeners.end(), [stay](const Behaviour* b) { return b->TakesContact(stay); });
  };
  return takes(Hear(*ps.a)) || takes(Hear(*ps.b));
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

void PhysicsWorld::Impl::Rest(ManifoldPair& known, size_t index) {
  known.heard = known.pair->heard;
  known.heardVersion = known.pair->heardVersion;
  known.pair->restSlot = index;
}

bool PhysicsWorld::Impl::KeptResting(const PairState& ps) const {
  return ps.restSlot < manifoldPairs.size() && manifoldPairs[ps.restSlot].pair == &ps &&
         manifoldPairs[ps.restSlot].seen == step;
}

void PhysicsWorld::Impl::Gather() {
  stepVersion = scene.engine().lists().hierarchyVersion();
  marked = entered = staysToHear = 0;
  int n = dispatcher.getNumManifolds();
  if (manifoldPairs.size() < static_cast<size_t>(n)) manifoldPairs.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    ManifoldPair& known = manifoldPairs[static_cast<size_t>(i)];
    // A resting pair: both objects asleep when this manifold last made it
    // touch, and still. Bullet leaves the manifold of two sleeping objects as
    // it was, and asleep at the end of the last step and of this one means
    // asleep in between (falling asleep takes seconds of rest). Nor can the
    // manifold be gone and its storage serve another pair at this index:
    // Bullet drops a pair only once one of its objects moved (which wakes it,
    // or is a static moved by game code, which wakes what lay on it) or left
    // the world (which changes attachVersion). So the pair still touches, and
    // only one someone hears needs its points read again: a resting crate
    // costs this much, its manifold not even looked at.
    if (known.manifold == m && known.resting && known.attachVersion == attachVersion &&
        !known.body0->isActive() && !known.body1->isActive()) {
      if (known.heardVersion == stepVersion && !known.heard) {
        known.seen = step;  // touching still, and nothing to tell anyone
        ++marked;
        continue;
      }
      PairState& ps = *known.pair;
      Mark(ps);
      Rest(known, static_cast<size_t>(i));  // with who hears it as of now
      if (ps.keepPoints)
        for (int j = 0, np = m->getNumContacts(); j < np; ++j)
          if (const btManifoldPoint& pt = m->getContactPoint(j); pt.getDistance() <= 0) AddPoint(ps, known.c0, pt);
      continue;
    }
    // Resting again only once this visit finds it touching with both asleep.
    known.resting = false;
    int np = m->getNumContacts();
    if (np == 0) continue;
    if (known.manifold == m && known.body0 == m->getBody0() && known.body1 == m->getBody1() &&
        known.attachVersion == attachVersion && known.pair->serial == known.serial) {
      // The pair this manifold made last step, still touching or not: as
      // below, without the collider lookups.
      PairState& ps = *known.pair;
      for (int j = 0; j < np; ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        if (pt.getDistance() <= 0) {
          Mark(ps);
          AddPoint(ps, known.c0, pt);
        }
      }
      // Resting from here on only if it touches now (else it goes this step).
      known.resting = ps.seen == step && !m->getBody0()->isActive() && !m->getBody1()->isActive();
      if (known.resting) Rest(known, static_cast<size_t>(i));
      continue;
    }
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
      if (ps) {
        bool resting = !m->getBody0()->isActive() && !m->getBody1()->isActive();
        known = {m, m->getBody0(), m->getBody1(), c0, ps, ps->serial, attachVersion, resting};
        if (resting) Rest(known, static_cast<size_t>(i));
      } else {
        Near(c0, c1, m->getContactPoint(0));
      }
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

}  // namespace engine
