#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/FramePacket.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

/// The collecting side's account of the meshes and textures the drawing side
/// holds: a resource goes into the frame's uploads on first use and whenever
/// its version moves on, and an id unused for a while goes into its evictions.
/// The data is copied, so the game may change or free a resource at once.
class UploadTracker {
 public:
  /// False when the mesh cannot be drawn as it is (empty, or malformed: reported
  /// once per version); otherwise its data is on the drawing side by the frame.
  bool Use(const Mesh& mesh, uint64_t frame, FramePacket& packet);
  /// The texture's id, its pixels on the drawing side by the frame; 0 for none.
  uint64_t Use(const Texture* texture, uint64_t frame, FramePacket& packet);
  /// Lists the ids not used in the last `maxAge` frames and forgets them.
  void Evict(uint64_t frame, uint64_t maxAge, FramePacket& packet);

 private:
  struct Held {
    uint64_t version = 0;
    uint64_t lastFrame = 0;
    bool drawable = false;
  };

  std::unordered_map<uint64_t, Held> meshes_;
  std::unordered_map<uint64_t, uint64_t> reported_;  // mesh id -> version whose problem was logged
  std::unordered_map<uint64_t, Held> textures_;
};

}  // namespace engine
