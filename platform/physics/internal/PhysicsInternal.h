#pragma once
// Private to platform/physics: the state behind the pimpls, with Bullet types.
// Not for other modules (they use the public headers, the vehicle module
// BulletBridge.h).

// Only platform/physics's own files reach this folder: the module's target
// alone has it on its include path and defines CURB_PHYSICS_MODULE.
#ifndef CURB_PHYSICS_MODULE
#error "internal to platform/physics: include the module's public headers instead"
#endif

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Contact.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine::detail {

inline btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 En(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat En(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Broadphase groups. Bit 0 (Bullet's DefaultFilter) is in every mask and in
// no group, so queries with default filters (Bullet's own ray callbacks)
// see everything.
enum Group : int {
  kGroupQuery = 1 << 0,
  kGroupStatic = 1 << 1,
  kGroupDynamic = 1 << 2,
  kGroupKinematic = 1 << 3,
  kGroupStaticTrigger = 1 << 4,
  kGroupBodyTrigger = 1 << 5,
};
inline constexpr int kMaskStatic = kGroupQuery | kGroupDynamic | kGroupBodyTrigger;
inline constexpr int kMaskDynamic = kGroupQuery | kGroupStatic | kGroupDynamic | kGroupKinematic |
                                    kGroupStaticTrigger | kGroupBodyTrigger;
inline constexpr int kMaskKinematic = kGroupQuery | kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
inline constexpr int kMaskStaticTrigger = kGroupQuery | kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
inline constexpr int kMaskBodyTrigger = kMaskDynamic;

// User index of every collision object we own (its user pointer is a ProxyTag).
inline constexpr int kTagMagic = 0x43555242;  // "CURB"

inline constexpr float kFriction = 0.6f;
inline constexpr float kSleepLinear = 0.1f;   // m/s
inline constexpr float kSleepAngular = 0.1f;  // rad/s

struct BodyState;
struct ColliderState;
struct PairState;

// What a component is to the contact code, by its dynamic type. The per-step
// paths ask this instead of running dynamic_cast chains (which end in type
// name string compares across our shared libraries). Keyed by type_info
// address: a type seen under two addresses just gets two entries.
class ComponentKinds {
 public:
  enum Kind : uint8_t {
    NotBehaviour,
    ColliderKind,
    RigidbodyKind,
    Listener,  // any other behaviour: it may take contact callbacks
  };
  Kind Of(const Component& c);
  const Behaviour* AsListener(const Component& c) {
    return Of(c) == Listener ? static_cast<const Behaviour*>(&c) : nullptr;
  }
  Behaviour* AsListener(Component& c) { return Of(c) == Listener ? static_cast<Behaviour*>(&c) : nullptr; }

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    Kind kind = NotBehaviour;
  };
  std::vector<Entry> known_;
  Entry recent_[64];  // direct-mapped by type_info address, in front of known_
};

// Every collision object we create points at one of these (user pointer).
struct ProxyTag {
  BodyState* body = nullptr;          // the owning body: its own object and its triggers
  ColliderState* collider = nullptr;  // set for static and trigger objects
};

enum class Attach : uint8_t {
  None,         // not in the simulation
  Static,       // own static object
  StaticTrigger,
  BodyChild,    // child of its body's shape
  BodyTrigger,  // own object, moved with its body
  Parked,       // belongs to a body that is not simulated (disabled, other world), or unusable
};

struct ColliderState {
  explicit ColliderState(Collider& c);
  ~ColliderState();

  Collider* self;
  uint32_t id;
  PhysicsWorld* world = nullptr;  // registered in
  Attach attach = Attach::None;
  BodyState* body = nullptr;  // for BodyChild / BodyTrigger
  bool queued = false;        // in the world's dirty list
  bool shapeDirty = true;
  bool meshWarned = false;
  bool dying = false;  // in its destructor: no events
  std::vector<PairState*> pairs;  // touching pairs this collider is in (owned by the world)
  // Who this collider is to a contact callback, and whether anything hears
  // its contacts: worked out again only when the engine's hierarchy version
  // or the body it rides on changes (either can change the answers).
  struct Hearing {
    uint64_t version = 0;  // the engine's hierarchy version it holds for; 0: never
    uint64_t structure = 0;  // and its structure version (all but listens holds for that)
    const BodyState* body = nullptr;
    bool listens = false;
    Rigidbody* rigidbody = nullptr;  // as Collider::attachedRigidbody
    GameObject* root = nullptr;
    std::vector<Behaviour*> listeners;  // behaviours that may take its callbacks, enabled or not
  } hearing;

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionObject> object;  // Static, StaticTrigger, BodyTrigger
  ProxyTag tag;
  Vec3 scaledCenter;  // center times lossy scale, at shape build
  float volume = 0;   // m^3, for the computed centre of mass
  // Static: the object's world pose last pushed. Body*: pose relative to the body frame.
  Vec3 lastPos;
  Quat lastRot;
  PoseWatch watch;  // Static: on `transform` while attached; clear when lastPos/lastRot are its pose
  Transform* transform = nullptr;  // Static: the object's, set when attached (an object keeps its transform)
  btTransform local = btTransform::getIdentity();
};

struct alignas(64) BodyState {
  explicit BodyState(Rigidbody& r);
  ~BodyState();

  // What every step reads or writes for every body, together in the first
  // cache line, so that a sleeping crate costs that line and Bullet's.
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderState*> triggers;  // BodyTrigger colliders
  float dampingDt = -1;   // step length the Bullet damping was computed for
  bool inBullet = false;  // added to world's Bullet world
  bool kinematic = false;
  bool activeBefore = false;  // awake when the last step began
  // Bullet zeroes a sleeping body's velocities at the end of every step, so
  // prevLin/prevAng/prevCom taken while it slept hold for every later step it
  // sleeps through untouched: a resting crate's are not read again.
  bool asleepAfter = false;  // asleep as the last step ended, and untouched since
  bool restKnown = false;    // prev* were taken while asleep so, and still hold
  bool hasMovePos = false, hasMoveRot = false;
  bool pending = false;  // forces or impulses below wait for the next step
  PoseWatch watch;  // on `transform` while registered; clear when lastPos/lastRot are its pose
  Transform* transform = nullptr;  // the object's, set when registered (an object keeps its transform)
  // Velocities (with the step's gravity and forces) and centre of mass as the
  // last step began, before its contacts were resolved: impact speeds.
  Vec3 prevLin, prevAng, prevCom;

  Rigidbody* self;
  std::unique_ptr<btEmptyShape> empty;
  std::unique_ptr<btCompoundShape> compound;
  PhysicsWorld* world = nullptr;  // registered in
  bool queued = false;
  bool shapeDirty = true;
  bool dying = false;

  ProxyTag tag;
  std::vector<ColliderState*> children;  // BodyChild colliders; compound child order when compound
  std::vector<btActionInterface*> actions;
  std::vector<btActionInterface*> actionsInWorld;  // the ones added to the current Bullet world

  float mass = 1;
  bool gravity = true;
  float drag = 0;
  float angularDrag = 0.05f;
  bool customCom = false;
  Vec3 com;        // local (scaled) space, when custom
  Vec3 autoCom;    // local space, computed at the last shape build
  Vec3 comOffset;  // metres, object-rotated frame: body origin relative to object origin
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  bool disabledDeactivation = false;  // we set DISABLE_DEACTIVATION for kinematic

  // Pose sync.
  Vec3 lastPos;
  Quat lastRot;
  Vec3 movePos;
  Quat moveRot;

  // Pending, applied at the next step.
  Vec3 force, torque, impulse, angImpulse, deltaV, deltaW, angAccel;

  // Game code changed what Bullet holds for it (velocity, factors, pose,
  // sleep): the kept pre-step values are no good.
  void Touched() { asleepAfter = restKnown = false; }
  // Woken between steps: every wake outside a step goes through here, so a
  // body still marked asleepAfter is asleep in Bullet too.
  void Wake() {
    Touched();
    body->activate(true);
  }
  Vec3 linearFactor() const;
  Vec3 angularFactor() const;
  void ClearPending();
  btTransform BodyTransformFor(Vec3 objPos, Quat objRot) const {
    return btTransform(Bt(objRot), Bt(objPos + objRot * comOffset));
  }
};

struct PointData {
  Vec3 point;
  Vec3 normal;  // toward collider a of the pair
};

struct PairState {
  ColliderState* a = nullptr;  // lower id
  ColliderState* b = nullptr;
  uint64_t key = 0;     // PairKey(a, b)
  uint32_t serial = 0;  // tells this pair from an earlier one in the same storage; 0 while retired
  uint32_t seen = 0;
  uint32_t entered = 0;
  bool trigger = false;
  bool keepPoints = false;  // this step: a collision someone hears (points are only for events)
  bool staysHeard = false;  // this step: a stay that someone may take (no event otherwise)
  // Whether a or b is heard, as of the engine's hierarchy version heardVersion (0: not known).
  bool heard = false;
  uint64_t heardVersion = 0;
  size_t slot = 0;          // index in the world's pair list
  size_t restSlot = SIZE_MAX;  // the manifold index it last rested at (see ManifoldPair)
  std::vector<PointData> points;  // this step's, collisions someone hears only
};

// What a manifold of two single-shape objects stood for when last gathered,
// so that the next step finds its pair without looking the colliders up.
// Good while the manifold, its objects, the world's attachments and the pair
// (by serial) are all the same.
struct ManifoldPair {
  const btPersistentManifold* manifold = nullptr;
  const btCollisionObject* body0 = nullptr;
  const btCollisionObject* body1 = nullptr;
  ColliderState* c0 = nullptr;  // the collider of body0
  PairState* pair = nullptr;
  uint32_t serial = 0;
  uint64_t attachVersion = 0;
  bool resting = false;  // touching, with both objects asleep, when last gathered
  // Whether the pair is heard, as of the hierarchy version heardVersion: a
  // resting pair nobody hears is kept here without a look at the pair.
  bool heard = false;
  uint64_t heardVersion = 0;
  uint32_t seen = 0;  // the step that kept it so
};

struct NearState {
  uint32_t step = 0;
  Vec3 relVel;  // b relative to a, before the step
};

struct ContactEvent {
  enum Kind : uint8_t { Enter, Stay, Exit };
  Kind kind = Enter;
  bool trigger = false;
  Contact a, b;  // each side as the other sees it
  Vec3 relVel;   // b relative to a
  std::vector<PointData> points;  // normals toward a
};

struct WorldAccess;
struct PhysicsAccess {
  static std::vector<ContactEvent>& Events(Physics& p);
  // Point lists of delivered events, kept for the next ones' storage.
  static std::vector<std::vector<PointData>>& SparePoints(Physics& p);
  static void EngineGone(Physics& p);
};

struct BodyAccess {
  static BodyState& State(Rigidbody& r) { return *r.state_; }
  static const BodyState& State(const Rigidbody& r) { return *r.state_; }
};
struct ColliderAccess {
  static ColliderState& State(Collider& c) { return *c.state_; }
  static const ColliderState& State(const Collider& c) { return *c.state_; }
};

// The operations Rigidbody, Collider and the bridge need from a world.
struct WorldAccess {
  static btDiscreteDynamicsWorld& Bullet(PhysicsWorld& w);
  static void Register(PhysicsWorld& w, ColliderState& c);
  static void Unregister(PhysicsWorld& w, ColliderState& c);
  static void Register(PhysicsWorld& w, BodyState& b);
  static void Unregister(PhysicsWorld& w, BodyState& b);
  static void ColliderChanged(PhysicsWorld& w, ColliderState& c);  // shape or kind
  static void BodyChanged(PhysicsWorld& w, BodyState& b);          // mass, kinematic, centre of mass
  static void ZeroVelocity(PhysicsWorld& w, BodyState& b);         // both velocities are zero now
  static void Teleported(PhysicsWorld& w, BodyState& b);
  // Unregisters everything still in the world, returning who it was.
  static void Leftovers(PhysicsWorld& w, std::vector<Ref<Rigidbody>>& bodies, std::vector<Ref<Collider>>& colliders);
  static void AddAction(PhysicsWorld& w, btActionInterface* a);
  static void RemoveAction(PhysicsWorld& w, btActionInterface* a);
  static void AddBodyAction(BodyState& b, btActionInterface* a);
  static void RemoveBodyAction(BodyState& b, btActionInterface* a);
  // Ray through the world; skip triggers unless asked, skip `ignore`'s body.
  struct RayHit {
    const btCollisionObject* object = nullptr;
    int child = -1;
    float fraction = 1;
    btVector3 normal{0, 0, 0};
  };
  static bool RayClosest(PhysicsWorld& w, const btVector3& from, const btVector3& to, bool hitTriggers,
                         const BodyState* ignore, RayHit& hit);
};

// Resolves what a collision object (and compound child) stands for.
ColliderState* ColliderFor(const btCollisionObject* o, int childIndex);
BodyState* BodyFor(const btCollisionObject* o);  // the body, or the body a trigger object rides on
bool IsTrigger(const btCollisionObject* o);

// Volume of a shape, for the computed centre of mass.
float ShapeVolume(const Collider& c, Vec3 lossyScale);
// Builds c's Bullet shape at the object's current lossy scale (null when it
// cannot be built, e.g. an empty mesh).
void BuildShape(ColliderState& c);

}  // namespace engine::detail
