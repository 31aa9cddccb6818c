#pragma once
#include "engine/render/Bitmap.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

/// An off-screen colour + depth target of a fixed size.
class FrameBuffer {
 public:
  FrameBuffer(int width, int height);
  ~FrameBuffer();
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  GLuint Name() const { return framebuffer_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Waits for drawing to finish and copies the colour out, top row first.
  Bitmap ReadPixels() const;
  /// One pixel (x from the left, y from the bottom) as 0xAABBGGRR; waits for drawing like ReadPixels.
  uint32_t ReadPixel(int x, int y) const;

 private:
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  int width_;
  int height_;
};

}  // namespace engine
