#pragma once
#include <cstdint>

#include "engine/render/FramePacket.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/UploadTracker.h"

namespace engine {

class Camera;
class RenderSystem;

/// Turns what the render system holds into a frame packet, on the thread that
/// runs the game: per camera in increasing depth its draw lists (from the scene
/// batcher), lighting, shadows, billboards and screen layers, then the overlay
/// layers, and the uploads and evictions of meshes and textures.
class FrameCollector {
 public:
  /// Refills `packet` for a target of width x height pixels in `framebuffer`.
  void Collect(RenderSystem& scene, unsigned framebuffer, int width, int height, FramePacket& packet);
  /// The scene's first light, or the default light when it has none.
  static SceneLighting Lighting(const RenderSystem& scene);

 private:
  void CollectCamera(RenderSystem& scene, const Camera& camera, FramePacket& packet);
  DrawMaterial Snapshot(const Material& material, FramePacket& packet);
  void UseScreenTextures(const ScreenGeometry& screen, FramePacket& packet);

  SceneBatcher batcher_;
  UploadTracker uploads_;
  uint64_t frame_ = 0;
};

}  // namespace engine
