/*
 * Builds Bullet shapes and volumes from collider components and tells the physics world when a
 * collider changes. A setter that alters a dimension stores it and calls ShapeChanged, which marks
 * the shape dirty and notifies the world if there is one; BuildShape later reads the current
 * values and the object's scale. Enabling registers the collider with its scene's world, and
 * disabling or destroying it takes it out. ColliderState holds what both sides share: the shape,
 * the dirty flag and the world.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Engine.h"
#include "PhysicsInternal.h"

namespace engine {

using detail::ColliderAccess;
using detail::ColliderState;
using detail::WorldAccess;

namespace detail {

static uint32_t NextColliderId() {
  static std::atomic<uint32_t> next{0};  // engines may live on several threads
  return ++next;
}

// The tag becomes the user pointer of the collider's Bullet object and leads back here, so the
// state must keep its address.
ColliderState::ColliderState(Collider& c) : self(&c), id(NextColliderId()) { tag.collider = this; }
ColliderState::~ColliderState() = default;

static Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
static float MaxOf(Vec3 v) { return std::max({v.x, v.y, v.z}); }

// Capsule: radius scaled by the larger of the two cross axes, height by its own.
static void CapsuleDims(const CapsuleCollider& c, Vec3 s, float& radius, float& height) {
  int ax = static_cast<int>(c.axis());
  float sc[3] = {s.x, s.y, s.z};
  float cross = 0;
  for (int i = 0; i < 3; ++i)
    if (i != ax) cross = std::max(cross, sc[i]);
  // The lower bound keeps a capsule scaled to zero from having no radius.
  radius = std::max(c.radius() * cross, 1e-4f);
  // Never shorter than its two caps: radius 0.5 with height 0.6 gives height 1, a sphere.
  height = std::max(c.height() * sc[ax], 2 * radius);
}

// RebuildBody weights the centre of mass with this. Sizes are not raised to a minimum for a box or
// sphere as in BuildShape, so a box of zero thickness has no weight.
float ShapeVolume(const Collider& c, Vec3 lossyScale) {
  Vec3 s = Abs(lossyScale);
  switch (c.shapeType()) {
    case ColliderShape::Box: {
      Vec3 d = Scale(Abs(static_cast<const BoxCollider&>(c).size()), s);
      return d.x * d.y * d.z;
    }
    case ColliderShape::Sphere: {
      float r = static_cast<const SphereCollider&>(c).radius() * MaxOf(s);
      return 4.f / 3.f * kPi * r * r * r;
    }
    case ColliderShape::Capsule: {
      float r, h;
      CapsuleDims(static_cast<const CapsuleCollider&>(c), s, r, h);
      // A cylinder between the caps plus a full sphere: radius 0.5 and height 2 give about 0.785 +
      // 0.524 = 1.309.
      return kPi * r * r * (h - 2 * r) + 4.f / 3.f * kPi * r * r * r;
    }
    case ColliderShape::Mesh:
      return 0;
  }
  return 0;
}

// The old mesh is dropped here while the old shape may still point at it, so Resolve moves both to
// its graveyards before calling.
void BuildShape(ColliderState& st) {
  const Collider& c = *st.self;
  Vec3 lossy = c.transform().lossyScale();
  Vec3 s = Abs(lossy);
  // The centre keeps the sign of the scale, so a mirrored object has its collider on the mirrored
  // side; sizes use the absolute scale.
  st.scaledCenter = Scale(c.center(), lossy);
  st.volume = ShapeVolume(c, lossy);
  st.mesh.reset();
  std::unique_ptr<btCollisionShape> shape;
  switch (c.shapeType()) {
    case ColliderShape::Box: {
      Vec3 half = Scale(Abs(static_cast<const BoxCollider&>(c).size()), s) * 0.5f;
      half = {std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)};
      auto box = std::make_unique<btBoxShape>(Bt(half));
      // The margin lies inside a box; keep it smaller than thin boxes.
      float smallest = std::min({half.x, half.y, half.z});
      // A box 0.02 thick has a half extent of 0.01 and gets a margin of 0.005.
      box->setMargin(std::min(0.04f, smallest * 0.5f));
      shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere:
      shape = std::make_unique<btSphereShape>(
          std::max(static_cast<const SphereCollider&>(c).radius() * MaxOf(s), 1e-4f));
      break;
    case ColliderShape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      float r, h;
      CapsuleDims(cap, s, r, h);
      // Bullet's capsules take the length without the caps: height 2 and radius 0.5 leave 1.
      float cyl = std::max(h - 2 * r, 0.f);
      switch (cap.axis()) {
        case CapsuleAxis::X: shape = std::make_unique<btCapsuleShapeX>(r, cyl); break;
        case CapsuleAxis::Y: shape = std::make_unique<btCapsuleShape>(r, cyl); break;
        case CapsuleAxis::Z: shape = std::make_unique<btCapsuleShapeZ>(r, cyl); break;
      }
      break;
    }
    case ColliderShape::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      const auto& v = m.vertices();
      const auto& idx = m.indices();
      auto mesh = std::make_unique<btTriangleMesh>(true, false);
      // Leftover indices that do not fill a triangle are ignored: 8 indices make two triangles.
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
        mesh->addTriangle(Bt(Scale(v[idx[i]], lossy)), Bt(Scale(v[idx[i + 1]], lossy)),
                          Bt(Scale(v[idx[i + 2]], lossy)), false);
      }
      // Without a usable triangle the shape stays null, and Attach parks the collider.
      if (mesh->getNumTriangles() > 0) {
        shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
        // The Bullet shape refers to the triangles without owning them, so the mesh is kept beside
        // it.
        st.mesh = std::move(mesh);
      }
      break;
    }
  }
  st.shape = std::move(shape);
  st.shapeDirty = false;
}

}  // namespace detail

Collider::Collider(ColliderShape type, Vec3 center)
    : shapeType_(type), center_(center), state_(std::make_unique<ColliderState>(*this)) {}

// The dying flag goes up before Unregister, and state_ is destroyed only after this body has run,
// so the world can still use it.
Collider::~Collider() {
  state_->dying = true;
  if (state_->world) WorldAccess::Unregister(*state_->world, *state_);
}

// The shape stays valid, so it is not marked dirty; only the way the collider is attached changes.
void Collider::setTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  if (state_->world) WorldAccess::ColliderChanged(*state_->world, *state_);
}

void Collider::setCenter(Vec3 c) {
  if (center_ == c) return;
  center_ = c;
  ShapeChanged();
}

// The flag is set outside a world as well, so the shape is rebuilt when the collider is next
// resolved.
void Collider::ShapeChanged() {
  state_->shapeDirty = true;
  if (state_->world) WorldAccess::ColliderChanged(*state_->world, *state_);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

PhysicsWorld* Collider::world() const { return state_->world; }

void Collider::OnEnable() {
  // Already registered, so enabling again adds no second entry.
  if (state_->world) return;
  Physics* physics = Physics::Of(engine());
  // Without physics or a world for the scene the collider simply stays out, and world() returns
  // null.
  if (!physics) return;
  if (PhysicsWorld* w = physics->WorldOf(gameObject().scene())) WorldAccess::Register(*w, *state_);
}

void Collider::OnDisable() {
  if (state_->world) WorldAccess::Unregister(*state_->world, *state_);
}

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : Collider(ColliderShape::Box, center), size_(size) {}

void BoxCollider::setSize(Vec3 s) {
  if (size_ == s) return;
  size_ = s;
  ShapeChanged();
}

SphereCollider::SphereCollider(float radius, Vec3 center)
    : Collider(ColliderShape::Sphere, center), radius_(radius) {}

void SphereCollider::setRadius(float r) {
  if (radius_ == r) return;
  radius_ = r;
  ShapeChanged();
}

CapsuleCollider::CapsuleCollider(float radius, float height, CapsuleAxis axis, Vec3 center)
    : Collider(ColliderShape::Capsule, center), radius_(radius), height_(height), axis_(axis) {}

void CapsuleCollider::setRadius(float r) {
  if (radius_ == r) return;
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  if (height_ == h) return;
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::setAxis(CapsuleAxis a) {
  if (axis_ == a) return;
  axis_ = a;
  ShapeChanged();
}

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices)
    : Collider(ColliderShape::Mesh, {}), vertices_(std::move(vertices)), indices_(std::move(indices)) {}

// The new data is not compared with the old, so every call marks the shape dirty.
void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
}

}  // namespace engine
