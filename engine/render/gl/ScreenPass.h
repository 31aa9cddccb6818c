#pragma once
#include "engine/render/ScreenGeometry.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/StreamBuffer.h"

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
  int Draw(const ScreenGeometry& geometry, int width, int height, const GpuTextureCache& textures);

 private:
  ShaderProgram program_;
  GLuint vertexArray_ = 0;
  StreamBuffer vertices_{GL_ARRAY_BUFFER};
  StreamBuffer indices_{GL_ELEMENT_ARRAY_BUFFER};
};

}  // namespace engine
