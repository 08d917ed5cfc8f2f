#pragma once
// The world-aligned box around a collider's shape, for code that needs "the
// point of that collider nearest to here" (a push applied where the shape
// is, not at its object's origin).

#include "platform/core/Math.h"

namespace engine {
class Collider;
}

namespace game {

struct Bounds {
  engine::Vec3 min;
  engine::Vec3 max;
  engine::Vec3 ClosestPoint(engine::Vec3 p) const;
};

// Boxes, spheres and capsules from their sizes and their object's pose and
// lossy scale; a mesh from its vertices.
Bounds BoundsOf(const engine::Collider& c);

}  // namespace game
