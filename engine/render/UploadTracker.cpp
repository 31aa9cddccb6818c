/*
 * Compares each resource's version with the one last sent and copies its data into the frame's
 * packet when they differ. Use stamps the entry with the frame, and Evict drops entries whose
 * stamp is too old, so a later Use starts again from version 0 and uploads anew. Evict needs a
 * frame no earlier than any stamp, or the unsigned age wraps.
 */
#include "engine/render/UploadTracker.h"

#include "engine/platform/Log.h"

namespace engine {

bool UploadTracker::Use(const Mesh& mesh, uint64_t frame, FramePacket& packet) {
  Held& held = meshes_[mesh.Id()];
  held.lastFrame = frame;
  if (held.version == mesh.Version()) return held.drawable;
  const std::string problem = mesh.Problem();
  if (!problem.empty()) {
    // The drawing side keeps what it had; the version stays unmatched so a fix is picked up.
    uint64_t& reported = reported_[mesh.Id()];
    if (reported != mesh.Version()) {
      Log::Warning("mesh \"" + mesh.Name() + "\" is not drawn: " + problem);
      reported = mesh.Version();
    }
    return false;
  }
  held.version = mesh.Version();
  // An empty mesh is uploaded too, but answers false until its version changes.
  held.drawable = mesh.TriangleCount() > 0;
  packet.meshUploads.push_back(MeshUpload::Of(mesh));
  return held.drawable;
}

uint64_t UploadTracker::Use(const Texture* texture, uint64_t frame, FramePacket& packet) {
  if (!texture) return 0;
  Held& held = textures_[texture->Id()];
  held.lastFrame = frame;
  if (held.version != texture->Version()) {
    held.version = texture->Version();
    packet.textureUploads.push_back({texture->Id(), texture->Width(), texture->Height(), texture->PixelFormat(),
                                     texture->WrapMode(), texture->Mipmaps(), texture->Pixels()});
  }
  return texture->Id();
}

void UploadTracker::Evict(uint64_t frame, uint64_t maxAge, FramePacket& packet) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // With maxAge 300, an entry last used in frame 100 stays through frame 400 and goes in 401.
    if (frame - it->second.lastFrame > maxAge) {
      // Version 0 means no upload was listed, so there is nothing to evict.
      if (it->second.version != 0) packet.meshEvictions.push_back(it->first);
      reported_.erase(it->first);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame - it->second.lastFrame > maxAge) {
      packet.textureEvictions.push_back(it->first);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
