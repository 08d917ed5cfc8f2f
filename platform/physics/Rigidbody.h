#pragma once
// A simulated body. Put it on an object with colliders (on the object itself
// or its children); those colliders form the body's compound shape, scaled by
// their objects' lossy scale.
//
// Pose: the body follows the transform. At each step, kinematic bodies, and
// any body whose transform game code moved since the last step, push their
// pose to the simulation; after the step dynamic bodies write their world
// position and rotation back to the transform. MovePosition/MoveRotation move
// a kinematic body smoothly over the next step; Teleport puts any body at a
// pose at once and stops it.
//
// Units: kg, metres, seconds, radians per second for angular velocity.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {

class PhysicsWorld;

namespace detail {
struct BodyState;
struct BodyAccess;
}

enum class ForceMode {
  Force,           // N, continuous: dv = F / m * dt
  Impulse,         // N s, instant: dv = J / m
  VelocityChange,  // m/s, instant, ignores mass
  Acceleration,    // m/s^2, continuous, ignores mass: dv = a * dt
};

// Bit flags, as in the usual engines. Position freezes are along world axes,
// rotation freezes about world axes.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

class Rigidbody final : public Behaviour {
 public:
  Rigidbody();
  explicit Rigidbody(float mass);
  ~Rigidbody() override;
  std::string_view typeName() const override { return "Rigidbody"; }
  const FieldTable* fields() const override;

  float mass() const;
  void setMass(float kg);  // > 0
  bool isKinematic() const;
  void setKinematic(bool on);
  bool useGravity() const;
  void setUseGravity(bool on);
  // Per-second damping of linear / angular velocity: v *= 1 / (1 + drag * dt)
  // each step. Defaults 0 and 0.05.
  float drag() const;
  void setDrag(float d);
  float angularDrag() const;
  void setAngularDrag(float d);

  // In the object's local space (as Transform::TransformPoint). Until set, it
  // is computed from the colliders (volume-weighted centre of their shapes).
  Vec3 centerOfMass() const;
  void setCenterOfMass(Vec3 local);
  void ResetCenterOfMass();  // back to computed
  Vec3 worldCenterOfMass() const;

  RigidbodyConstraints constraints() const;
  void setConstraints(RigidbodyConstraints c);

  // World, m/s and rad/s. Setting takes effect at once; frozen axes stay zero.
  // Zero really stops the body: Bullet's accumulated forces and interpolation
  // velocities are cleared too (forces added with AddForce since the last step
  // still apply, as they would after any SetVelocity).
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  // Velocity of the body at a world point (linear + angular part).
  Vec3 GetPointVelocity(Vec3 worldPoint) const;

  // Forces and impulses are accumulated and applied at the next step, so
  // velocity() changes after it.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  // Torque, N m (Force), N m s (Impulse), rad/s (VelocityChange), rad/s^2 (Acceleration).
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);

  // The body's pose in the simulation (the object's world pose as the body
  // last saw it).
  Vec3 position() const;
  Quat rotation() const;
  // Kinematic: reach this pose by the end of the next step, pushing what is
  // in the way. Dynamic: moves there at the next step, keeping velocity.
  void MovePosition(Vec3 worldPosition);
  void MoveRotation(Quat worldRotation);
  // Sets the pose in the simulation and on the transform now, and zeroes the
  // velocities and pending forces (e.g. putting a car back on its wheels).
  void Teleport(Vec3 worldPosition, Quat worldRotation);

  void WakeUp();
  void Sleep();
  bool IsSleeping() const;

  // The world this body is simulated in, or null while it is not in one.
  PhysicsWorld* world() const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend struct detail::BodyAccess;
  std::unique_ptr<detail::BodyState> state_;
};

}  // namespace engine
