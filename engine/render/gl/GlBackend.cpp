#include "engine/render/gl/GlBackend.h"

#include <chrono>

namespace engine {

namespace {
double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

GlBackend::GlBackend(RenderThread::Context context, bool threaded, std::function<void()> present)
    : thread_(std::move(context), threaded, kFramesInFlight), present_(std::move(present)) {
  Call([this] { renderer_ = std::make_unique<GlRenderer>(); });
}

GlBackend::~GlBackend() {
  try {
    thread_.Wait();
  } catch (...) {
    // A failed frame was the owner's to hear while drawing; going away, the GL objects still go.
  }
  // With the context, on the render thread.
  thread_.Post([this] { renderer_.reset(); });
  thread_.Wait();
}

void GlBackend::SetTarget(unsigned framebuffer, int width, int height) {
  framebuffer_ = framebuffer;
  width_ = width;
  height_ = height;
}

void GlBackend::Render(RenderSystem& scene) {
  const auto start = std::chrono::steady_clock::now();
  // The packet of kFramesInFlight + 1 frames ago: drawn before the last hand-over returned.
  FramePacket& packet = packets_[next_];
  next_ = (next_ + 1) % (kFramesInFlight + 1);
  collector_.Collect(scene, framebuffer_, width_, height_, packet);
  times_.collect = Since(start);
  const auto handOver = std::chrono::steady_clock::now();
  thread_.Post([this, &packet] {
    renderer_->Draw(packet);
    if (present_) present_();
  });
  times_.handOver = Since(handOver);
  times_.draw = thread_.LastWorkSeconds();
}

void GlBackend::Call(const std::function<void()>& work) {
  thread_.Post(work);
  thread_.Wait();
}

GlRenderer::Stats GlBackend::LastFrame() {
  thread_.Wait();
  return renderer_->LastFrame();
}

GlBackend::Times GlBackend::LastTimes() const { return times_; }

}  // namespace engine
