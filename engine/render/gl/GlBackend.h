#pragma once
#include <functional>
#include <memory>

#include "engine/render/FrameCollector.h"
#include "engine/render/FramePacket.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderThread.h"

namespace engine {

/// The drawing step with OpenGL: each frame is collected into a packet on the
/// game's thread and drawn by the GL renderer on the render thread, which
/// holds the context. Threaded, frame N is drawn while the game runs frame
/// N+1; the game waits only when it hands over a frame while two are still
/// undrawn, so one slow frame to draw does not hold the game back. In order,
/// each frame is drawn at once.
class GlBackend final : public RenderBackend {
 public:
  /// Wall time of the parts of the last frame, in seconds: collecting and
  /// waiting to hand it over on the game's thread, and the render thread's
  /// drawing of the last frame it finished.
  struct Times {
    double collect = 0;
    double handOver = 0;
    double draw = 0;
  };

  /// `present`, when given, runs on the render thread after each frame (a
  /// window's swap). Throws std::runtime_error if the context cannot draw.
  GlBackend(RenderThread::Context context, bool threaded, std::function<void()> present = {});
  ~GlBackend() override;
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  /// Where frames go: a framebuffer object (0: the window) of this many pixels,
  /// from the next frame on. The owner keeps engine::Screen at the same size.
  void SetTarget(unsigned framebuffer, int width, int height);
  void Render(RenderSystem& scene) override;
  /// Runs `work` with the context current once the frames handed over are drawn, and waits for it.
  void Call(const std::function<void()>& work);
  /// Waits for the frames handed over; the figures of the last one.
  GlRenderer::Stats LastFrame();
  Times LastTimes() const;
  bool Threaded() const { return thread_.Threaded(); }

 private:
  RenderThread thread_;
  std::function<void()> present_;
  std::unique_ptr<GlRenderer> renderer_;  // made, used and freed on the render thread
  FrameCollector collector_;
  static constexpr int kFramesInFlight = 2;  // handed over and not yet drawn, at most
  // The game fills one packet while the render thread has the others.
  FramePacket packets_[kFramesInFlight + 1];
  int next_ = 0;
  unsigned framebuffer_ = 0;
  int width_ = 1;
  int height_ = 1;
  Times times_;
};

}  // namespace engine
