#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/FramePacket.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

/// Vertex arrays of the meshes the collecting side has uploaded, by mesh id;
/// it decides what is uploaded again and what is freed. Attributes: 0
/// position, 1 normal, 2 texture coordinate; 3-9 are left for per-instance data.
class GpuMeshCache {
 public:
  struct Entry {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
  };

  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  void Upload(const MeshUpload& upload);
  void Free(uint64_t meshId);
  /// The uploaded mesh, or null when it has no triangles or was never uploaded.
  const Entry* Find(uint64_t meshId) const;

 private:
  static void Release(Entry& entry);

  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
