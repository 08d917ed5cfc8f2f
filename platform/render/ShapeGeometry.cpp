/*
 * Builds the triangle meshes of the primitive shapes, centred on the origin. Build picks one shape
 * function, which adds vertices through a Builder and then joins them by the indices it got back.
 * A triangle's winding is worked out from normals already stored, so its three vertices must exist
 * first, and shape functions may name corners in either direction. The cylinder, sphere and ring
 * repeat their first column at the end with u = 1, so the texture does not run backwards across
 * the last segment.
 */
#include "platform/render/ShapeGeometry.h"

#include <cmath>

#include "platform/core/Math.h"

namespace engine {

namespace {

constexpr int kSegments = 24;  // around round shapes: smooth enough at phone sizes
constexpr int kRings = 12;     // sphere latitude bands
constexpr int kTube = 10;      // ring tube cross-section steps

// Appends to a geometry it only refers to, so that geometry must outlive it.
class Builder {
 public:
  explicit Builder(ShapeGeometry& g) : g_(g) {}
  uint32_t Vertex(Vec3 p, Vec3 n, float u, float v) {
    // One float at a time: GCC 12 at -O3 misreads a range insert here as an
    // overflow (-Wstringop-overflow).
    for (float f : {p.x, p.y, p.z, n.x, n.y, n.z, u, v}) g_.vertices.push_back(f);
    // The new vertex is already in the array, so its index is the count less one.
    return static_cast<uint32_t>(g_.vertexCount() - 1);
  }
  // Wound to agree with the vertices' normals, whatever order they come in.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    Vec3 pa = Pos(a), pb = Pos(b), pc = Pos(c);
    Vec3 n = Norm(a) + Norm(b) + Norm(c);
    // A negative dot means the corners turn against the summed normals, and swapping two of them
    // reverses the turn. A triangle without area gives 0 and is left as it is.
    if (Dot(Cross(pb - pa, pc - pa), n) < 0) std::swap(b, c);
    g_.indices.insert(g_.indices.end(), {a, b, c});
  }
  // Corners must follow the outline, since the split runs along the diagonal a-c. Each half is
  // wound on its own.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  Vec3 Pos(uint32_t i) const {
    const float* v = &g_.vertices[i * ShapeGeometry::kFloatsPerVertex];
    return {v[0], v[1], v[2]};
  }
  Vec3 Norm(uint32_t i) const {
    const float* v = &g_.vertices[i * ShapeGeometry::kFloatsPerVertex + 3];
    return {v[0], v[1], v[2]};
  }
  ShapeGeometry& g_;
};

// Each face gets its own four vertices, 24 in all, because a corner shared between faces could
// hold only one normal and one texture coordinate.
void BuildBox(Builder& b) {
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 n : normals) {
    // Two axes spanning the face.
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 v = Cross(n, u);
    uint32_t i[4];
    const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
    // For n = (1, 0, 0) the axes are u = (0, 1, 0) and v = (0, 0, 1), so k = 0 gives the corner
    // (0.5, -0.5, -0.5) with texture coordinate (0, 0).
    for (int k = 0; k < 4; ++k)
      i[k] = b.Vertex((n + u * su[k] + v * sv[k]) * 0.5f, n, (su[k] + 1) / 2, (sv[k] + 1) / 2);
    b.Quad(i[0], i[1], i[2], i[3]);
  }
}

// Starts at +x and turns towards +z: step 6 of 24 is a quarter turn, giving (0, y, radius).
Vec3 Around(int i, float radius, float y) {
  float a = 2 * kPi * static_cast<float>(i) / kSegments;
  return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// A disc at height y facing `up` (+1 or -1).
void Cap(Builder& b, float y, float up) {
  uint32_t centre = b.Vertex({0, y, 0}, {0, up, 0}, 0.5f, 0.5f);
  uint32_t prev = 0;
  // Runs one step past the last segment, back to the starting angle, to close the disc.
  for (int i = 0; i <= kSegments; ++i) {
    Vec3 p = Around(i, 0.5f, y);
    uint32_t cur = b.Vertex(p, {0, up, 0}, p.x + 0.5f, p.z + 0.5f);
    if (i > 0) b.Triangle(centre, prev, cur);
    prev = cur;
  }
}

void BuildCylinder(Builder& b) {
  uint32_t prevLo = 0, prevHi = 0;
  for (int i = 0; i <= kSegments; ++i) {
    Vec3 n = Around(i, 1, 0);
    float u = static_cast<float>(i) / kSegments;
    uint32_t lo = b.Vertex(Around(i, 0.5f, -0.5f), n, u, 0);
    uint32_t hi = b.Vertex(Around(i, 0.5f, 0.5f), n, u, 1);
    if (i > 0) b.Quad(prevLo, lo, hi, prevHi);
    prevLo = lo, prevHi = hi;
  }
  // The caps add their own rim vertices, since the side's normals point outwards and not up or
  // down.
  Cap(b, 0.5f, 1);
  Cap(b, -0.5f, -1);
}

void BuildCone(Builder& b) {
  // Side normals lean up by the slope of a unit cone (radius 0.5, height 1).
  const float slope = 0.5f;
  // Segments share no vertices, because the tip needs a different normal for each. The slope
  // checks out in profile: the side runs along (-0.5, 1), and its dot with the normal (1, 0.5) is
  // 0.
  for (int i = 0; i < kSegments; ++i) {
    Vec3 mid = Around(i, 1, 0) * 0.5f + Around(i + 1, 1, 0) * 0.5f;
    Vec3 tipN = Vec3{mid.x, slope, mid.z}.Normalized();
    Vec3 n0 = Vec3{Around(i, 1, 0).x, slope, Around(i, 1, 0).z}.Normalized();
    Vec3 n1 = Vec3{Around(i + 1, 1, 0).x, slope, Around(i + 1, 1, 0).z}.Normalized();
    float u0 = static_cast<float>(i) / kSegments, u1 = static_cast<float>(i + 1) / kSegments;
    uint32_t a = b.Vertex(Around(i, 0.5f, -0.5f), n0, u0, 0);
    uint32_t c = b.Vertex(Around(i + 1, 0.5f, -0.5f), n1, u1, 0);
    uint32_t tip = b.Vertex({0, 0.5f, 0}, tipN, (u0 + u1) / 2, 1);
    b.Triangle(a, c, tip);
  }
  Cap(b, -0.5f, -1);
}

void BuildSphere(Builder& b) {
  std::vector<uint32_t> prev(kSegments + 1), cur(kSegments + 1);
  for (int r = 0; r <= kRings; ++r) {
    float lat = kPi * static_cast<float>(r) / kRings;  // 0 at the top
    float y = std::cos(lat), ring = std::sin(lat);
    for (int i = 0; i <= kSegments; ++i) {
      // The sine and cosine of one angle make this a unit vector, so it serves as the normal and,
      // halved, as the position.
      Vec3 n = Around(i, ring, y);
      cur[i] = b.Vertex(n * 0.5f, n, static_cast<float>(i) / kSegments, 1 - static_cast<float>(r) / kRings);
      if (r > 0 && i > 0) {
        // At a pole a whole row lies on one point, so one triangle of each pair would have no
        // area; the first and last bands leave it out.
        if (r > 1) b.Triangle(prev[i - 1], prev[i], cur[i]);
        if (r < kRings) b.Triangle(prev[i - 1], cur[i], cur[i - 1]);
      }
    }
    // The finished row becomes the previous one, and the old row's storage is overwritten next.
    std::swap(prev, cur);
  }
}

void BuildPlane(Builder& b, ShapeGeometry& g) {
  g.closed = false;
  Vec3 up{0, 1, 0};
  uint32_t a = b.Vertex({-0.5f, 0, -0.5f}, up, 0, 0);
  uint32_t c = b.Vertex({0.5f, 0, -0.5f}, up, 1, 0);
  uint32_t d = b.Vertex({0.5f, 0, 0.5f}, up, 1, 1);
  uint32_t e = b.Vertex({-0.5f, 0, 0.5f}, up, 0, 1);
  // Here the winding test does act: Cross of (1, 0, 0) and (1, 0, 1) is (0, -1, 0), against the up
  // normals, so the corners are swapped.
  b.Quad(a, c, d, e);
}

void BuildRing(Builder& b) {
  // Unit torus: outer diameter 1 across x and z, height 1 along y; the tube
  // is 0.1 wide radially, so the hole is 0.6 across.
  const float major = 0.4f, minor = 0.1f;
  std::vector<uint32_t> prev(kTube + 1), cur(kTube + 1);
  for (int i = 0; i <= kSegments; ++i) {
    Vec3 dir = Around(i, 1, 0);
    for (int k = 0; k <= kTube; ++k) {
      float a = 2 * kPi * static_cast<float>(k) / kTube;
      float c = std::cos(a), s = std::sin(a);
      // With c = 1 the point lies 0.5 from the axis, with c = -1 it lies 0.3 from it.
      Vec3 p = dir * (major + minor * c) + Vec3{0, 0.5f * s, 0};
      // Normal of the stretched tube: the gradient of the ellipse.
      Vec3 n = (dir * (c / minor) + Vec3{0, s / 0.5f, 0}).Normalized();
      cur[k] = b.Vertex(p, n, static_cast<float>(i) / kSegments, static_cast<float>(k) / kTube);
      if (i > 0 && k > 0) b.Quad(prev[k - 1], prev[k], cur[k], cur[k - 1]);
    }
    std::swap(prev, cur);
  }
}

}  // namespace

ShapeGeometry ShapeGeometry::Build(MeshShape shape) {
  ShapeGeometry g;
  Builder b(g);
  switch (shape) {
    case MeshShape::Box: BuildBox(b); break;
    case MeshShape::Cylinder: BuildCylinder(b); break;
    case MeshShape::Sphere: BuildSphere(b); break;
    case MeshShape::Plane: BuildPlane(b, g); break;
    case MeshShape::Cone: BuildCone(b); break;
    case MeshShape::Ring: BuildRing(b); break;
  }
  return g;
}

}  // namespace engine
