/*
 * Uploads textures and cube maps on demand and remembers the GL name of each. Lookups go to the
 * maps first; a miss checks the pixel data, uploads it and stores the result, with 0 standing for
 * unusable data. Build makes the white fallbacks and begins with Release, so it also empties both
 * maps and invalidates names handed out earlier.
 */
#include "platform/render/GlTextureCache.h"

#include "platform/core/Resources.h"

namespace engine {

namespace {

const uint8_t kWhite[4] = {255, 255, 255, 255};

GLuint UploadCube(int size, const uint8_t* const faces[6]) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_CUBE_MAP, id);
  // The six face targets are consecutive GL constants, so faces must be ordered +X, -X, +Y, -Y,
  // +Z, -Z.
  for (int f = 0; f < 6; ++f)
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(f), 0, GL_RGBA8, size, size, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, faces[f]);
  // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  for (GLenum w : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
    glTexParameteri(GL_TEXTURE_CUBE_MAP, w, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

GlTextureCache::~GlTextureCache() { Release(); }

void GlTextureCache::Build() {
  Release();
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kWhite);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  const uint8_t* faces[6] = {kWhite, kWhite, kWhite, kWhite, kWhite, kWhite};
  whiteCube_ = UploadCube(1, faces);
}

void GlTextureCache::Release() {
  for (auto& [name, id] : textures_)
    if (id) glDeleteTextures(1, &id);
  textures_.clear();
  // Entries for refused cube maps hold id 0, which glDeleteTextures ignores.
  for (auto& [key, e] : cubes_) glDeleteTextures(1, &e.id);
  cubes_.clear();
  if (white_) glDeleteTextures(1, &white_);
  if (whiteCube_) glDeleteTextures(1, &whiteCube_);
  white_ = whiteCube_ = 0;
}

GLuint GlTextureCache::Texture2D(const Resources& resources, const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  GLuint id = 0;
  auto tex = resources.Load<Texture>(name);
  // The byte count has to match exactly, as glTexImage2D reads width * height * 4 bytes whatever
  // the vector holds: a 2x2 texture needs 16.
  if (tex && tex->width > 0 && tex->height > 0 &&
      tex->rgba.size() == static_cast<size_t>(tex->width) * tex->height * 4) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  // A missing texture is remembered too, so it is looked up only once.
  textures_.emplace(name, id);
  return id;
}

GLuint GlTextureCache::Cube(const std::shared_ptr<const CubeMap>& cube) {
  if (!cube) return 0;
  if (auto it = cubes_.find(cube.get()); it != cubes_.end()) return it->second.id;
  GLuint id = 0;
  bool ok = cube->size > 0;
  // All faces must be square and of the same size; at size 4 each holds 64 bytes. One wrong face
  // rejects the whole cube map.
  for (const auto& f : cube->faces) ok = ok && f.size() == static_cast<size_t>(cube->size) * cube->size * 4;
  if (ok) {
    const uint8_t* faces[6];
    for (int i = 0; i < 6; ++i) faces[i] = cube->faces[static_cast<size_t>(i)].data();
    id = UploadCube(cube->size, faces);
  }
  // The entry shares ownership because the key is a bare address: if the cube map were freed, a
  // new one at the same address would find the old texture. Failures are stored too, so they are
  // not checked again.
  cubes_.emplace(cube.get(), CubeEntry{cube, id});
  return id;
}

}  // namespace engine
