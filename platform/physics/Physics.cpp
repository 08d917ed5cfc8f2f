#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "PhysicsInternal.h"

namespace engine {

using namespace detail;

namespace {

// Owned by the engine's services, so it goes with the engine: tells a Physics
// that outlives its engine to stop looking at it.
struct EngineLink {
  Physics* physics = nullptr;
  EngineLink() = default;
  EngineLink(const EngineLink&) = delete;
  EngineLink& operator=(const EngineLink&) = delete;
  ~EngineLink() {
    if (physics) PhysicsAccess::EngineGone(*physics);
  }
};

// Point lists kept for reuse at most; more contacts than this at once
// allocate as before.
constexpr size_t kSparePointLists = 64;

}  // namespace

struct Physics::Impl {
  struct Entry {
    const Scene* scene;
    std::unique_ptr<PhysicsWorld> world;
  };
  std::vector<Entry> worlds;
  std::vector<ContactEvent> events;
  std::vector<std::vector<PointData>> sparePoints;
  ComponentKinds kinds;
  std::vector<Ref<Behaviour>> targets;  // reused by every delivery
  Collision collision;                   // likewise
  EngineLink* link = nullptr;
  bool dispatching = false;
};

std::vector<ContactEvent>& PhysicsAccess::Events(Physics& p) { return p.impl_->events; }
std::vector<std::vector<PointData>>& PhysicsAccess::SparePoints(Physics& p) { return p.impl_->sparePoints; }

void PhysicsAccess::EngineGone(Physics& p) {
  p.impl_->link = nullptr;
  p.engine_ = nullptr;
  p.impl_->events.clear();
  p.impl_->worlds.clear();
}

Physics::Physics() : impl_(std::make_unique<Impl>()) {}

Physics::~Physics() {
  if (engine_) {
    engine_->RemoveSystem(this);
    if (engine_->services().Get<Physics>() == this) engine_->services().Provide<Physics>(nullptr);
  }
  if (impl_->link) impl_->link->physics = nullptr;
  impl_->events.clear();
  impl_->worlds.clear();  // detaches whatever is still registered
}

void Physics::Install(Engine& engine) {
  Bind(engine);
  if (std::find(engine.systems().begin(), engine.systems().end(), this) == engine.systems().end())
    engine.AddSystem(this);
  engine.services().Provide<Physics>(this);
}

void Physics::Bind(Engine& engine) {
  if (engine_ == &engine) return;
  if (engine_) {
    engine.log().Error("Physics: one Physics serves one engine; this one already serves another");
    return;
  }
  engine_ = &engine;
  auto link = std::make_unique<EngineLink>();
  link->physics = this;
  impl_->link = link.get();
  engine.services().Own(std::move(link));
}

Physics* Physics::Of(Engine& engine) { return engine.services().Get<Physics>(); }

PhysicsWorld* Physics::FindWorld(const Scene& scene) const {
  for (const auto& e : impl_->worlds)
    if (e.scene == &scene) return e.world.get();
  return nullptr;
}

PhysicsWorld* Physics::WorldOf(Scene& scene) {
  if (PhysicsWorld* w = FindWorld(scene)) return w;
  Bind(scene.engine());
  if (engine_ != &scene.engine()) return nullptr;
  impl_->worlds.push_back({&scene, std::make_unique<PhysicsWorld>(*this, scene)});
  return impl_->worlds.back().world.get();
}

PhysicsWorld* Physics::activeWorld() const { return engine_ ? FindWorld(engine_->scenes().active()) : nullptr; }

void Physics::setGravity(Vec3 g) {
  gravity_ = g;
  for (auto& e : impl_->worlds) e.world->setGravity(g);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers) const {
  PhysicsWorld* w = activeWorld();
  return w && w->Raycast(origin, direction, maxDistance, hit, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers) const {
  PhysicsWorld* w = activeWorld();
  return w ? w->RaycastAll(origin, direction, maxDistance, hitTriggers) : std::vector<RaycastHit>{};
}

void Physics::OnSceneCreated(Scene& scene) { WorldOf(scene); }

void Physics::OnSceneDestroyed(Scene& scene) {
  auto& ws = impl_->worlds;
  auto it = std::find_if(ws.begin(), ws.end(), [&](const Impl::Entry& e) { return e.scene == &scene; });
  if (it == ws.end()) return;
  std::unique_ptr<PhysicsWorld> dying = std::move(it->world);
  ws.erase(it);
  // Whatever is still registered has moved to another scene (DontDestroyOnLoad
  // since the last step): it carries on in that scene's world.
  std::vector<Ref<Rigidbody>> bodies;
  std::vector<Ref<Collider>> colliders;
  WorldAccess::Leftovers(*dying, bodies, colliders);
  dying.reset();
  for (auto& r : bodies)
    if (Rigidbody* b = r.get(); b && &b->gameObject().scene() != &scene && b->isActiveAndEnabled())
      if (PhysicsWorld* w = WorldOf(b->gameObject().scene())) WorldAccess::Register(*w, BodyAccess::State(*b));
  for (auto& r : colliders)
    if (Collider* c = r.get(); c && &c->gameObject().scene() != &scene && c->isActiveAndEnabled())
      if (PhysicsWorld* w = WorldOf(c->gameObject().scene())) WorldAccess::Register(*w, ColliderAccess::State(*c));
}

void Physics::FixedStep(float seconds) {
  for (size_t i = 0; i < impl_->worlds.size(); ++i) {
    PhysicsWorld* w = impl_->worlds[i].world.get();
    if (w->scene().live()) w->Step(seconds);
  }
  DispatchContacts();
}

namespace {

// Colliders and bodies take no contact callbacks of their own, so only the
// other behaviours are worth a handle, and of those only the ones that may do
// something with this callback.
void CollectListeners(ComponentKinds& kinds, GameObject* o, Behaviour::ContactCallback callback,
                      std::vector<Ref<Behaviour>>& out) {
  if (!o) return;
  for (const auto& c : o->components())
    if (Behaviour* b = kinds.AsListener(*c); b && b->TakesContact(callback)) out.emplace_back(b);
}

// The callback an event goes to: the callbacks of each sort are in the
// order of the event kinds.
Behaviour::ContactCallback CallbackOf(const ContactEvent& e) {
  static_assert(int{Behaviour::TriggerStay} - int{Behaviour::TriggerEnter} == int{ContactEvent::Stay} &&
                int{Behaviour::CollisionExit} - int{Behaviour::CollisionEnter} == int{ContactEvent::Exit});
  int first = e.trigger ? Behaviour::TriggerEnter : Behaviour::CollisionEnter;
  return static_cast<Behaviour::ContactCallback>(first + int{e.kind});
}

bool Registered(const Ref<Collider>& c) {
  Collider* p = c.get();
  return p && p->world() != nullptr;
}

// One side of an event: `self` is the receiving collider's side, `other` what it touched.
// `targets` and `col` are scratch, kept between deliveries for their storage.
// `version` is the engine's hierarchy version now.
void DeliverSide(ComponentKinds& kinds, std::vector<Ref<Behaviour>>& targets, Collision& col, const ContactEvent& e,
                 bool toA, uint64_t version) {
  const Contact& self = toA ? e.a : e.b;
  const Contact& other = toA ? e.b : e.a;
  if (e.kind != ContactEvent::Exit && (!Registered(e.a.collider) || !Registered(e.b.collider))) return;
  GameObject* obj = self.gameObject.get();
  GameObject* bodyObj = nullptr;
  Rigidbody* rb = self.rigidbody.get();
  if (rb) bodyObj = &rb->gameObject();
  if (bodyObj == obj) bodyObj = nullptr;
  targets.clear();
  const Behaviour::ContactCallback callback = CallbackOf(e);
  // Nothing changed since the step worked out who hears this collider: its
  // list serves. Else (earlier callbacks changed the hierarchy) look again.
  const ColliderState* cs = self.collider ? &ColliderAccess::State(*self.collider) : nullptr;
  if (cs && cs->hearing.version == version && cs->hearing.body == cs->body && cs->hearing.rigidbody == rb &&
      &cs->self->gameObject() == obj) {
    for (Behaviour* b : cs->hearing.listeners)
      if (b->TakesContact(callback)) targets.emplace_back(b);
  } else {
    CollectListeners(kinds, obj, callback, targets);
    CollectListeners(kinds, bodyObj, callback, targets);
  }
  if (targets.empty()) return;
  if (e.trigger) {
    for (const auto& t : targets) {
      Behaviour* b = t.get();
      if (!b || !b->isActiveAndEnabled()) continue;
      switch (e.kind) {
        case ContactEvent::Enter: b->OnTriggerEnter(other); break;
        case ContactEvent::Stay: b->OnTriggerStay(other); break;
        case ContactEvent::Exit: b->OnTriggerExit(other); break;
      }
    }
    return;
  }
  static_cast<Contact&>(col) = other;
  col.relativeVelocity = toA ? e.relVel : -e.relVel;
  col.contacts.clear();
  for (const PointData& p : e.points) col.contacts.push_back({p.point, toA ? p.normal : -p.normal, other.collider});
  for (const auto& t : targets) {
    Behaviour* b = t.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    switch (e.kind) {
      case ContactEvent::Enter: b->OnCollisionEnter(col); break;
      case ContactEvent::Stay: b->OnCollisionStay(col); break;
      case ContactEvent::Exit: b->OnCollisionExit(col); break;
    }
  }
}

}  // namespace

void Physics::DispatchContacts() {
  if (impl_->dispatching) return;  // a callback stepping by hand: the outer loop delivers
  impl_->dispatching = true;
  // Callbacks may queue more (exits of colliders they disable): those go out in this pass too.
  for (size_t i = 0; i < impl_->events.size(); ++i) {
    ContactEvent e = std::move(impl_->events[i]);
    // A callback stepping by hand queues but does not deliver (see above), so
    // the shared target list is never in use twice.
    uint64_t version = engine_->lists().hierarchyVersion();
    DeliverSide(impl_->kinds, impl_->targets, impl_->collision, e, true, version);
    version = engine_->lists().hierarchyVersion();  // the first side's callbacks may have changed it
    DeliverSide(impl_->kinds, impl_->targets, impl_->collision, e, false, version);
    // A steady contact makes an event every step: its points' storage serves again.
    if (e.points.capacity() && impl_->sparePoints.size() < kSparePointLists)
      impl_->sparePoints.push_back(std::move(e.points));
  }
  impl_->targets.clear();
  impl_->events.clear();
  impl_->dispatching = false;
}

}  // namespace engine
