#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

/// GL textures for the textures drawn recently; uploaded on first use and
/// whenever the texture's version moves on. Also holds a 1x1 white texture
/// that stands in for "no texture".
class GpuTextureCache {
 public:
  GpuTextureCache();
  ~GpuTextureCache();
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;

  GLuint Get(const Texture* texture, uint64_t frame);
  GLuint White() const { return white_; }
  void Evict(uint64_t frame, uint64_t maxAge);

 private:
  struct Entry {
    GLuint name = 0;
    uint64_t version = 0;
    uint64_t lastFrame = 0;
  };
  static void Upload(const Texture& texture, GLuint name);

  GLuint white_ = 0;
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
