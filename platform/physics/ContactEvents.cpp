// Contact events: who listens, and the enter/stay/exit events a step makes.

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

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

}  // namespace engine
