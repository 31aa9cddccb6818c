/*
 * Keeps one GL texture per texture id, with a white pixel as the answer for ids it does not hold.
 * Upload creates or refills a texture, and Get never fails, so callers can bind its result
 * unchecked.
 */
#include "engine/render/gl/GpuTextureCache.h"

namespace engine {

GpuTextureCache::GpuTextureCache() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const unsigned char pixel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // The default minifying filter expects mipmaps; without this the single-level texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextureCache::~GpuTextureCache() {
  glDeleteTextures(1, &white_);
  for (auto& [id, name] : entries_) glDeleteTextures(1, &name);
}

GLuint GpuTextureCache::Get(uint64_t textureId) const {
  auto found = entries_.find(textureId);
  return found != entries_.end() ? found->second : white_;
}

void GpuTextureCache::Free(uint64_t textureId) {
  auto found = entries_.find(textureId);
  if (found == entries_.end()) return;
  glDeleteTextures(1, &found->second);
  entries_.erase(found);
}

void GpuTextureCache::Upload(const TextureUpload& upload) {
  GLuint& name = entries_[upload.id];
  if (!name) glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Rows are tightly packed. With the default alignment of 4, a 5-pixel Alpha8 row would be read
  // as 8 bytes instead of 5.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Alpha8 pixels are stored in the red channel, so shaders find the value there.
  const bool alpha = upload.format == Texture::Format::Alpha8;
  glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, upload.width, upload.height, 0, alpha ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, upload.pixels.data());
  const GLint wrap = upload.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (upload.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
}

}  // namespace engine
