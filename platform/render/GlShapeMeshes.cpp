/*
 * Uploads each primitive shape into its own vertex array, vertex buffer and index buffer. Build
 * first releases what it held, then walks the MeshShape values as array indices, so these must run
 * from 0 to kMeshShapeCount - 1 without gaps.
 */
#include "platform/render/GlShapeMeshes.h"

#include "platform/render/ShapeGeometry.h"

namespace engine {

GlShapeMeshes::~GlShapeMeshes() { Release(); }

void GlShapeMeshes::Build() {
  Release();
  constexpr GLsizei kStride = ShapeGeometry::kFloatsPerVertex * sizeof(float);
  for (int i = 0; i < kMeshShapeCount; ++i) {
    ShapeGeometry g = ShapeGeometry::Build(static_cast<MeshShape>(i));
    Mesh& m = meshes_[static_cast<size_t>(i)];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(float)), g.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    // The vertex array records this binding, so it has to be made while m.vao is bound; a draw
    // then needs to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    // Each vertex interleaves 3, 3 and 2 floats for attributes 0, 1 and 2, which start at bytes 0,
    // 12 and 24. The layout has to agree with ShapeGeometry and the shaders' inputs.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(6 * sizeof(float)));
    m.indexCount = static_cast<GLsizei>(g.indices.size());
    m.closed = g.closed;
  }
  // Unbound so that later index buffer bindings do not alter the last mesh.
  glBindVertexArray(0);
  glGenVertexArrays(1, &emptyVao_);
}

void GlShapeMeshes::Release() {
  for (Mesh& m : meshes_) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = Mesh{};
  }
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  emptyVao_ = 0;
}

}  // namespace engine
