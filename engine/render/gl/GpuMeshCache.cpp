/*
 * Keeps one vertex array with its vertex and index buffers per mesh id. Upload creates the GL
 * objects the first time and refills them afterwards, Find hands them to the renderer, and Free or
 * the destructor deletes them. Uploads, frees and destruction all need the context current.
 */
#include "engine/render/gl/GpuMeshCache.h"

namespace engine {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, entry] : entries_) Release(entry);
}

const GpuMeshCache::Entry* GpuMeshCache::Find(uint64_t meshId) const {
  auto found = entries_.find(meshId);
  return found != entries_.end() && found->second.indexCount > 0 ? &found->second : nullptr;
}

void GpuMeshCache::Free(uint64_t meshId) {
  auto found = entries_.find(meshId);
  if (found == entries_.end()) return;
  Release(found->second);
  entries_.erase(found);
}

void GpuMeshCache::Upload(const MeshUpload& upload) {
  // A new id gets an entry of zeros, which is how the first upload is told from a later one.
  Entry& entry = entries_[upload.id];
  if (!entry.vertexArray) {
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
  }
  glBindVertexArray(entry.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload.vertices.size() * sizeof(float)), upload.vertices.data(),
               GL_STATIC_DRAW);
  // A vertex is 8 floats, 32 bytes: position at byte 0, normal at 12, texture coordinate at 24.
  constexpr GLsizei kStride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(6 * sizeof(float)));
  // The index buffer binding is stored in the vertex array, so this must happen while the array is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload.indices.size() * sizeof(int)),
               upload.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  entry.indexCount = static_cast<GLsizei>(upload.indices.size());
}

void GpuMeshCache::Release(Entry& entry) {
  glDeleteVertexArrays(1, &entry.vertexArray);
  glDeleteBuffers(1, &entry.vertexBuffer);
  glDeleteBuffers(1, &entry.indexBuffer);
  entry = Entry{};
}

}  // namespace engine
