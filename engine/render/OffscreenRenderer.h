#pragma once
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/RenderThread.h"

namespace engine {

class FrameBuffer;
class GlBackend;
class OffscreenContext;
class World;

/// Draws a world without a window or a display: an off-screen GL context, a
/// target of a fixed size and the GL back end (drawing on a render thread of
/// its own unless asked to draw in order). While attached, every frame's
/// drawing step renders into the target and engine::Screen has its size
/// (detaching gives the screen its old size back).
class OffscreenRenderer final : public RenderBackend {
 public:
  /// Null, with `error` saying why, when no GL context can be made here.
  static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string& error,
                                                   bool ownThread = DrawOnOwnThread());
  ~OffscreenRenderer() override;
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  void Attach(World& world);
  void Detach();
  /// Draws the attached world's current state once, outside the frame loop.
  void RenderNow();
  /// Hands the frame to the back end (the frame loop's drawing step calls it).
  void Render(RenderSystem& scene) override;
  /// The last frame handed over, once drawn, top row first.
  Bitmap ReadPixels() const;
  /// Blocks until everything handed over has reached the target (reads one pixel back).
  void WaitForFrame() const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  GlBackend& Backend() const { return *backend_; }
  const std::string& DeviceName() const;

 private:
  OffscreenRenderer() = default;

  std::unique_ptr<OffscreenContext> context_;
  std::unique_ptr<GlBackend> backend_;
  std::unique_ptr<FrameBuffer> target_;  // made, read and freed on the render thread
  World* world_ = nullptr;
  uint64_t worldEpoch_ = 0;
  int screenWidth_ = 0;  // the screen's size before Attach
  int screenHeight_ = 0;
  int width_ = 0;
  int height_ = 0;
};

/// Draws the world's current state at width x height and writes it as a PNG.
/// False, with `error` filled, when there is no GL context or the file cannot be written.
bool RenderScreenshot(World& world, int width, int height, const std::string& path, std::string& error);

}  // namespace engine
