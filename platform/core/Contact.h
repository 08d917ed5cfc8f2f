#pragma once
// What trigger and collision callbacks receive about the other side. The
// physics module fills these; core only forwards them to behaviours.

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
  Vec3 point;   // world position, metres
  Vec3 normal;  // world, pointing from the other collider toward this one
  Ref<Collider> otherCollider;
};

// A trigger contact, or the "other side" part of a collision.
struct Contact {
  Ref<Collider> collider;      // the other collider
  Ref<Rigidbody> rigidbody;    // its rigid body, if any
  Ref<GameObject> gameObject;  // the other collider's object
  Ref<GameObject> root;        // that object's root
};

struct Collision : Contact {
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity;  // m/s, other body relative to this one
};

}  // namespace engine
