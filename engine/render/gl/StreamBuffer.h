#pragma once
#include <cstddef>

#include "engine/render/gl/GlApi.h"

namespace engine {

/// A GL buffer refilled every frame. Its storage only grows: re-creating it
/// each frame makes the driver allocate and fault in fresh pages every time,
/// which costs a software rasteriser more than the copy itself.
class StreamBuffer {
 public:
  explicit StreamBuffer(GLenum target);
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  GLuint Name() const { return buffer_; }
  /// Binds it and copies `bytes` bytes to its start.
  void Upload(const void* data, size_t bytes);

 private:
  GLenum target_;
  GLuint buffer_ = 0;
  size_t capacity_ = 0;
};

}  // namespace engine
