#pragma once
// Triangle meshes of the primitive shapes at unit size (see MeshShape.h),
// built once per shape. Every triangle winds so that Cross(b - a, c - a)
// points the way its normals do (out of the shape).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/MeshShape.h"

namespace engine {

struct ShapeGeometry {
  // Interleaved per vertex: position (3), normal (3), texture coordinate (2).
  static constexpr int kFloatsPerVertex = 8;
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
  bool closed = true;  // false for the plane, which is seen from both sides

  size_t vertexCount() const { return vertices.size() / kFloatsPerVertex; }
  static ShapeGeometry Build(MeshShape shape);
};

}  // namespace engine
