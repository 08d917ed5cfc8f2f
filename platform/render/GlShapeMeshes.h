#pragma once
// The vertex buffers of every primitive shape, built once when the renderer
// starts and shared by all mesh renderers (the size goes into the model
// matrix).

#include <cstddef>
#include <array>

#include "platform/render/GlApi.h"
#include "platform/render/MeshShape.h"

namespace engine {

class GlShapeMeshes {
 public:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool closed = true;  // back faces can be culled
  };

  GlShapeMeshes() = default;
  ~GlShapeMeshes();
  GlShapeMeshes(const GlShapeMeshes&) = delete;
  GlShapeMeshes& operator=(const GlShapeMeshes&) = delete;

  void Build();
  void Release();
  const Mesh& operator[](MeshShape s) const { return meshes_[static_cast<size_t>(s)]; }
  // A triangle covering the screen, for the sky (no attributes: gl_VertexID).
  GLuint emptyVao() const { return emptyVao_; }

 private:
  std::array<Mesh, kMeshShapeCount> meshes_{};
  GLuint emptyVao_ = 0;
};

}  // namespace engine
