#pragma once
// Collision shapes. Colliders on a rigidbody's object and its children make
// up that body's compound shape; colliders with no Rigidbody on their object
// or above it are static. Sizes are in the object's local space and scale
// with the object's lossy scale. A trigger has no contact response and
// reports OnTriggerEnter/Stay/Exit; a trigger below a rigidbody moves with the
// body and reports its contacts as itself. Triggers detect non-trigger
// colliders, and other triggers when at least one of the two belongs to a
// rigidbody. Switching isTrigger or enabled at run time takes effect at the
// next step (a collider that leaves reports exits for what it was touching).
//
// Changes to a collider's object or its children made after the collider
// entered the world (reparenting under another body, moving a child collider
// relative to its body, rescaling) are picked up when the collider is
// re-enabled or one of its own properties is set. Static colliders that game
// code moves are followed every step.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

namespace detail {
struct ColliderState;
struct ColliderAccess;
}

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on);
  // Offset of the shape from the object's origin, local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);

  // The Rigidbody on this object or the nearest parent, or null.
  Rigidbody* attachedRigidbody() const;
  // The world this collider is in, or null while it is not in one.
  PhysicsWorld* world() const;

  ColliderShape shapeType() const { return shapeType_; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  Collider(ColliderShape type, Vec3 center);
  // Subclasses call this when their dimensions change.
  void ShapeChanged();

 private:
  friend struct detail::ColliderAccess;
  ColliderShape shapeType_;
  bool isTrigger_ = false;
  Vec3 center_;
  std::unique_ptr<detail::ColliderState> state_;
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(Vec3 size = Vec3::One(), Vec3 center = {});
  std::string_view typeName() const override { return "BoxCollider"; }
  const FieldTable* fields() const override;
  Vec3 size() const { return size_; }  // full edge lengths, local space
  void setSize(Vec3 s);

 private:
  Vec3 size_;
};

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, Vec3 center = {});
  std::string_view typeName() const override { return "SphereCollider"; }
  const FieldTable* fields() const override;
  float radius() const { return radius_; }  // scaled by the largest axis of the lossy scale
  void setRadius(float r);

 private:
  float radius_;
};

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
 public:
  // `height` is the full length along the axis, caps included.
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.f, CapsuleAxis axis = CapsuleAxis::Y,
                           Vec3 center = {});
  std::string_view typeName() const override { return "CapsuleCollider"; }
  const FieldTable* fields() const override;
  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  CapsuleAxis axis() const { return axis_; }
  void setAxis(CapsuleAxis a);

 private:
  float radius_;
  float height_;
  CapsuleAxis axis_;
};

// A static triangle mesh: vertices in the object's local space, three indices
// per triangle. Static only: on a rigidbody it is ignored (with an error line).
class MeshCollider final : public Collider {
 public:
  MeshCollider() : Collider(ColliderShape::Mesh, {}) {}
  MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  std::string_view typeName() const override { return "MeshCollider"; }
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);

 private:
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
