#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

/// Vertex arrays of the meshes drawn recently. A mesh is uploaded on first
/// use and again whenever its version moves on; entries unused for a while are
/// freed. Attributes: 0 position, 1 normal, 2 texture coordinate; 3-6 are left
/// for per-instance data.
class GpuMeshCache {
 public:
  struct Entry {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    uint64_t lastFrame = 0;
  };

  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  /// The uploaded mesh, or null when it is empty or malformed (reported once).
  const Entry* Get(const Mesh& mesh, uint64_t frame);
  /// Frees entries not used in the last `maxAge` frames.
  void Evict(uint64_t frame, uint64_t maxAge);

 private:
  static void Upload(const Mesh& mesh, Entry& entry);
  static void Free(Entry& entry);

  std::unordered_map<uint64_t, Entry> entries_;
  std::unordered_map<uint64_t, uint64_t> reported_;  // mesh id -> version whose problem was logged
};

}  // namespace engine
