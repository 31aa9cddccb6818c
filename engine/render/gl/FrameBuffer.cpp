/*
 * Owns an off-screen GL target, made of a framebuffer with a colour and a depth renderbuffer, and
 * copies its pixels back to memory. The GL context it was created in has to be current for
 * construction, reading and destruction. The constructor and the read methods leave framebuffer 0
 * bound where they bound this one, so a caller must bind the target again before drawing into it.
 */
#include "engine/render/gl/FrameBuffer.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

FrameBuffer::FrameBuffer(int width, int height) : width_(width), height_(height) {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // Asks about the framebuffer bound at the moment, so it has to come before the unbinding.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // A constructor that throws gets no destructor call, so the GL objects are released here.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    throw std::runtime_error("an off-screen target of " + std::to_string(width) + "x" + std::to_string(height) +
                             " is not supported");
  }
}

FrameBuffer::~FrameBuffer() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
}

// Reading into main memory makes GL finish the earlier drawing to this target first. y counts from
// the bottom, and the four bytes lie in memory as red, green, blue, alpha.
uint32_t FrameBuffer::ReadPixel(int x, int y) const {
  uint32_t pixel = 0;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return pixel;
}

Bitmap FrameBuffer::ReadPixels() const {
  Bitmap bitmap(width_, height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // No padding between rows, as the stride below assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> rows(bitmap.Pixels().size());
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's first row is the bottom one.
  const size_t stride = static_cast<size_t>(width_) * 4;
  // Turns the rows over: with a height of 3, row 0 of the bitmap comes from GL's row 2.
  for (int y = 0; y < height_; ++y) {
    std::memcpy(&bitmap.Pixels()[static_cast<size_t>(y) * stride], &rows[static_cast<size_t>(height_ - 1 - y) * stride],
                stride);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return bitmap;
}

}  // namespace engine
