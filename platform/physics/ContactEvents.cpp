// Contact events: who listens, and the enter/stay/exit events a step makes.

#include <algorithm>
#include <iterator>
#include <vector>

#include "PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

const ColliderState::Hearing& PhysicsWorld::Impl::Hear(ColliderState& c) {
  ColliderState::Hearing& h = c.hearing;
  const BehaviourLists& lists = scene.engine().lists();
  const uint64_t version = lists.hierarchyVersion();
  if (h.version == version && h.body == c.body) return h;
  auto awake = [](const Behaviour* b) { return b->isActiveAndEnabled(); };
  h.version = version;
  if (h.structure == lists.structureVersion() && h.body == c.body) {
    // Only flags changed: the same behaviours, some now on or off.
    h.listens = std::any_of(h.listeners.begin(), h.listeners.end(), awake);
    return h;
  }
  h.structure = lists.structureVersion();
  h.body = c.body;
  GameObject& o = c.self->gameObject();
  Rigidbody* rb = c.body ? c.body->self : nullptr;
  if (!rb) {  // as Collider::attachedRigidbody, without the casts
    for (GameObject* x = &o; x && !rb; x = x->parent())
      for (const auto& up : x->components())
        if (kinds.Of(*up) == ComponentKinds::RigidbodyKind) {
          rb = static_cast<Rigidbody*>(up.get());
          break;
        }
  }
  h.rigidbody = rb;
  h.root = &o.root();
  // The behaviours on the collider's object, then on its body's; colliders
  // and bodies themselves take no callbacks.
  h.listeners.clear();
  auto collect = [&](GameObject& x) {
    for (const auto& up : x.components())
      if (Behaviour* b = kinds.AsListener(*up)) h.listeners.push_back(b);
  };
  collect(o);
  if (rb && &rb->gameObject() != &o) collect(rb->gameObject());
  h.listens = std::any_of(h.listeners.begin(), h.listeners.end(), awake);
  return h;
}

Contact PhysicsWorld::Impl::SideOf(ColliderState& c) {
  const ColliderState::Hearing& h = Hear(c);
  Contact k;
  k.collider = c.self;
  k.rigidbody = h.rigidbody;
  k.gameObject = &c.self->gameObject();
  k.root = h.root;
  return k;
}

void PhysicsWorld::Impl::MakeEvents() {
  // A quiet step (everything still touching as it was, nobody taking stays)
  // has nothing to walk the pairs for.
  const bool quiet = marked == pairs.size() && entered == 0 && staysToHear == 0;
  auto& out = scratch;
  out.clear();
  order.clear();
  for (size_t i = 0; !quiet && i < pairs.size();) {
    PairState& ps = *pairs[i];
    uint64_t key = ps.key;
    bool gone = ps.seen != step && !KeptResting(ps);
    const ContactEvent::Kind kind = gone ? ContactEvent::Exit : ps.entered == step ? ContactEvent::Enter : ContactEvent::Stay;
    if (Heard(ps) && (kind != ContactEvent::Stay || ps.staysHeard)) {
      ContactEvent& e = out.emplace_back();
      e.kind = kind;
      e.trigger = ps.trigger;
      e.a = SideOf(*ps.a);
      e.b = SideOf(*ps.b);
      if (!ps.trigger) {
        Vec3 at;
        if (!gone && !ps.points.empty()) {
          for (const PointData& p : ps.points) at += p.point;
          at = at / static_cast<float>(ps.points.size());
          auto& spare = PhysicsAccess::SparePoints(physics);
          if (!spare.empty()) {
            e.points = std::move(spare.back());
            spare.pop_back();
          }
          e.points.assign(ps.points.begin(), ps.points.end());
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
      order.push_back({e.kind == ContactEvent::Exit ? 0 : e.kind == ContactEvent::Enter ? 1 : 2, key, order.size()});
    }
    if (gone) ErasePair(ps);  // the last pair moves into slot i
    else ++i;
  }
  // A stable order, whatever the pair list's: exits, enters, stays, each by
  // collider creation order. The events stay put; their places are sorted.
  std::sort(order.begin(), order.end(), [](const EventOrder& x, const EventOrder& y) {
    return x.rank != y.rank ? x.rank < y.rank : x.key < y.key;
  });
  auto& queue = PhysicsAccess::Events(physics);
  for (const EventOrder& o : order) queue.push_back(std::move(out[o.index]));
  out.clear();
  order.clear();
  // Approaches older than the last step are no use.
  for (auto it = nears.begin(); it != nears.end();)
    it = it->second.step + 1 < step ? nears.erase(it) : std::next(it);
}

}  // namespace engine
