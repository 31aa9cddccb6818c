#pragma once
#include <epoxy/gl.h>

#include "engine/render/ScreenGeometry.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {

/// Draws screen geometry (the UI) blended over what is there, in pixels of the
/// whole target.
class ScreenPass {
 public:
  ScreenPass();
  ~ScreenPass();
  ScreenPass(const ScreenPass&) = delete;
  ScreenPass& operator=(const ScreenPass&) = delete;

  /// Returns the number of draw calls made.
  int Draw(const ScreenGeometry& geometry, int width, int height, GpuTextureCache& textures, uint64_t frame);

 private:
  ShaderProgram program_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
};

}  // namespace engine
