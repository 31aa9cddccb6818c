#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/FramePacket.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

/// GL textures of the textures the collecting side has uploaded, by texture
/// id; it decides what is uploaded again and what is freed. Also holds a 1x1
/// white texture that stands in for "no texture".
class GpuTextureCache {
 public:
  GpuTextureCache();
  ~GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;

  void Upload(const TextureUpload& upload);
  void Free(uint64_t textureId);
  /// The GL texture of an id; white for 0 or an id never uploaded.
  GLuint Get(uint64_t textureId) const;
  /// Reads only the texture's id, which never changes, so the game may edit it meanwhile.
  GLuint Get(const Texture* texture) const { return Get(texture ? texture->Id() : 0); }
  GLuint White() const { return white_; }

 private:
  GLuint white_ = 0;
  std::unordered_map<uint64_t, GLuint> entries_;
};

}  // namespace engine
