/*
 * Keeps GPU copies of meshes keyed by mesh id, and uploads again when the version differs from the
 * stored one. Get stamps an entry with the frame it was used in, and Evict compares those stamps
 * with the current frame to free old entries. Destruction and eviction delete GL objects, so they
 * need the context to be current.
 */
#include "engine/render/gl/GpuMeshCache.h"

#include <vector>

#include "engine/platform/Log.h"

namespace engine {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, entry] : entries_) Free(entry);
}

// The returned pointer stays valid while other meshes are added, because unordered_map does not
// move its elements, but not past the eviction of this entry.
const GpuMeshCache::Entry* GpuMeshCache::Get(const Mesh& mesh, uint64_t frame) {
  auto found = entries_.find(mesh.Id());
  if (found != entries_.end() && found->second.version == mesh.Version()) {
    found->second.lastFrame = frame;
    return found->second.indexCount > 0 ? &found->second : nullptr;
  }
  const std::string problem = mesh.Problem();
  if (!problem.empty()) {
    auto& reported = reported_[mesh.Id()];
    // A malformed mesh is asked for every frame, so the warning is tied to its version and a
    // repeat of the same version stays quiet.
    if (reported != mesh.Version()) {
      Log::Warning("mesh \"" + mesh.Name() + "\" is not drawn: " + problem);
      reported = mesh.Version();
    }
    // An entry uploaded from an earlier version is left alone here. Its lastFrame no longer
    // advances, so it ages out through Evict.
    return nullptr;
  }
  Entry& entry = entries_[mesh.Id()];
  Upload(mesh, entry);
  entry.version = mesh.Version();
  entry.lastFrame = frame;
  return entry.indexCount > 0 ? &entry : nullptr;
}

void GpuMeshCache::Evict(uint64_t frame, uint64_t maxAge) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The subtraction is unsigned, so frame must not be smaller than any recorded lastFrame.
    if (frame - it->second.lastFrame > maxAge) {
      Free(it->second);
      reported_.erase(it->first);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuMeshCache::Upload(const Mesh& mesh, Entry& entry) {
  const auto& vertices = mesh.Vertices();
  const auto& normals = mesh.Normals();
  const auto& uv = mesh.UV();
  std::vector<float> interleaved;
  interleaved.reserve(vertices.size() * 8);
  for (size_t i = 0; i < vertices.size(); ++i) {
    // Missing normals point up and missing texture coordinates are zero. When present, both arrays
    // must cover every vertex.
    const Vec3 n = normals.empty() ? kUp : normals[i];
    const Vec2 t = uv.empty() ? Vec2{0, 0} : uv[i];
    interleaved.insert(interleaved.end(), {vertices[i].x, vertices[i].y, vertices[i].z, n.x, n.y, n.z, t.x, t.y});
  }
  // A new version reuses the GL names and only replaces the buffer contents.
  if (!entry.vertexArray) {
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
  }
  glBindVertexArray(entry.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
               GL_STATIC_DRAW);
  // Eight floats make a 32-byte vertex, with the position at byte 0, the normal at 12 and the
  // texture coordinate at 24.
  constexpr GLsizei kStride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(6 * sizeof(float)));
  const auto& triangles = mesh.Triangles();
  // The index buffer binding is part of the vertex array's state, so it must be made while that
  // array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int)), triangles.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  entry.indexCount = static_cast<GLsizei>(triangles.size());
}

void GpuMeshCache::Free(Entry& entry) {
  glDeleteVertexArrays(1, &entry.vertexArray);
  glDeleteBuffers(1, &entry.vertexBuffer);
  glDeleteBuffers(1, &entry.indexBuffer);
  // Zeroed names are ignored by the glDelete calls, and make Upload generate new ones.
  entry = Entry{};
}

}  // namespace engine
