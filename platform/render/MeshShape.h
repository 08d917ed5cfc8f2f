#pragma once
// The primitive shapes a MeshRenderer draws. Each is built once at unit
// size around the object's origin and scaled by the renderer's size:
//   Box       size = edge lengths (x, y, z)
//   Cylinder  axis along local y; size.x and size.z the diameters, size.y the length
//   Sphere    size = diameters
//   Plane     lying in local x-z facing +y; size.x by size.z (size.y unused)
//   Cone      base on y = -size.y/2, tip at +size.y/2; size.x, size.z base diameters
//   Ring      torus around local y; size.x, size.z outer diameters, size.y tube thickness

namespace engine {

enum class MeshShape { Box, Cylinder, Sphere, Plane, Cone, Ring };
inline constexpr int kMeshShapeCount = 6;

}  // namespace engine
