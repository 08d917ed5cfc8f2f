/*
 * Computes a world-aligned box for a collider by testing its concrete type in turn. Boxes and
 * capsules go through WorldBox, spheres and meshes build theirs directly, and ClosestPoint then
 * answers queries on the result.
 */
#include "game/props/ColliderBounds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

using engine::Vec3;

// Clamps each axis on its own, so a point inside the box comes back unchanged. Needs min <= max on
// every axis.
Vec3 Bounds::ClosestPoint(Vec3 p) const {
  return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y), std::clamp(p.z, min.z, max.z)};
}

namespace {

// The world box of a local box given by its centre and half extents.
Bounds WorldBox(const engine::Transform& t, Vec3 center, Vec3 half) {
  const Vec3 mid = t.TransformPoint(center);
  const Vec3 s = t.lossyScale();
  // A mirrored object has a negative scale; without fabs its extents would turn negative and swap
  // min and max.
  const Vec3 h{std::fabs(half.x * s.x), std::fabs(half.y * s.y), std::fabs(half.z * s.z)};
  const engine::Quat q = t.rotation();
  const Vec3 ax = q * Vec3{h.x, 0, 0}, ay = q * Vec3{0, h.y, 0}, az = q * Vec3{0, 0, h.z};
  // Each world extent sums what the three turned half-edges reach along that axis. A cube of half
  // size 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x and y, and still 1
  // along z.
  const Vec3 ext{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                 std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return {mid - ext, mid + ext};
}

}  // namespace

Bounds BoundsOf(const engine::Collider& c) {
  const engine::Transform& t = c.gameObject().transform();
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) return WorldBox(t, box->center(), box->size() * 0.5f);
  if (auto* ball = dynamic_cast<const engine::SphereCollider*>(&c)) {
    const Vec3 s = t.lossyScale();
    // The largest axis scale keeps the ball round: radius 0.5 under scale (1, 2, -3) gives 1.5.
    const float r = ball->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    const Vec3 mid = t.TransformPoint(ball->center());
    return {mid - Vec3{r, r, r}, mid + Vec3{r, r, r}};
  }
  if (auto* cap = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
    Vec3 half{cap->radius(), cap->radius(), cap->radius()};
    // The height includes the round caps, so half of it can't be less than the radius: height 0.5
    // with radius 0.5 gives 0.5, a sphere.
    const float along = std::max(cap->height() * 0.5f, cap->radius());
    (cap->axis() == engine::CapsuleAxis::X ? half.x : cap->axis() == engine::CapsuleAxis::Y ? half.y : half.z) = along;
    return WorldBox(t, cap->center(), half);
  }
  if (auto* mesh = dynamic_cast<const engine::MeshCollider*>(&c); mesh && !mesh->vertices().empty()) {
    // Starts from a real vertex, as a zero box would wrongly stretch the result to the world
    // origin.
    Bounds b{t.TransformPoint(mesh->vertices()[0]), t.TransformPoint(mesh->vertices()[0])};
    for (Vec3 v : mesh->vertices()) {
      const Vec3 w = t.TransformPoint(v);
      b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
      b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
    }
    return b;
  }
  // Other shapes, and a mesh without vertices, give a box of no size at the object's position.
  const Vec3 at = t.position();
  return {at, at};
}

}  // namespace game
