/*
 * Uploads bytes to a GL buffer whose storage is reallocated only when an upload outgrows it.
 */
#include "engine/render/gl/StreamBuffer.h"

namespace engine {

StreamBuffer::StreamBuffer(GLenum target) : target_(target) { glGenBuffers(1, &buffer_); }

StreamBuffer::~StreamBuffer() { glDeleteBuffers(1, &buffer_); }

void StreamBuffer::Upload(const void* data, size_t bytes) {
  glBindBuffer(target_, buffer_);
  if (bytes > capacity_) {
    // Reserves half as much again: 1000 bytes make room for 1500.
    capacity_ = bytes + bytes / 2;
    glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes > 0) glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine
