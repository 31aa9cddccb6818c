/*
 * Maps texture ids to GL textures, uploading when the version changes and freeing those that go
 * unused. Get records the frame of use, which Evict measures ages against. The white fallback
 * lives outside the map, so eviction never touches it.
 */
#include "engine/render/gl/GpuTextureCache.h"

namespace engine {

GpuTextureCache::GpuTextureCache() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const unsigned char pixel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextureCache::~GpuTextureCache() {
  glDeleteTextures(1, &white_);
  for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.name);
}

// Returns a name but does not promise that it is bound: an upload binds the texture to the active
// unit, while a cache hit binds nothing. Callers therefore bind the result themselves.
GLuint GpuTextureCache::Get(const Texture* texture, uint64_t frame) {
  if (!texture) return white_;
  Entry& entry = entries_[texture->Id()];
  if (!entry.name) glGenTextures(1, &entry.name);
  if (entry.version != texture->Version()) {
    Upload(*texture, entry.name);
    entry.version = texture->Version();
  }
  entry.lastFrame = frame;
  return entry.name;
}

void GpuTextureCache::Evict(uint64_t frame, uint64_t maxAge) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.lastFrame > maxAge) {
      glDeleteTextures(1, &it->second.name);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuTextureCache::Upload(const Texture& texture, GLuint name) {
  glBindTexture(GL_TEXTURE_2D, name);
  // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel image 5 wide
  // would be read as 8 bytes per row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Single-channel textures land in the red channel, so a shader has to read their coverage from
  // red, not alpha.
  const bool alpha = texture.PixelFormat() == Texture::Format::Alpha8;
  glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
               alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
  const GLint wrap = texture.WrapMode() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // GL's default minification filter expects mipmaps, and a texture lacking them would be
  // incomplete, so the filter is set in both branches. Mipmaps are built from the image just
  // uploaded and must follow it.
  if (texture.Mipmaps()) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
}

}  // namespace engine
