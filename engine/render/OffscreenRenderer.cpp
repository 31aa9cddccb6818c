#include "engine/render/OffscreenRenderer.h"

#include <stdexcept>

#include "engine/object/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/FrameBuffer.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "an off-screen size of " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
    return nullptr;
  }
  std::unique_ptr<OffscreenRenderer> result(new OffscreenRenderer());
  result->context_ = OffscreenContext::Create(error);
  if (!result->context_) return nullptr;
  try {
    result->target_ = std::make_unique<FrameBuffer>(width, height);
    result->renderer_ = std::make_unique<GlRenderer>();
  } catch (const std::runtime_error& failure) {
    error = failure.what();
    return nullptr;
  }
  result->renderer_->SetTarget(result->target_->Name(), width, height);
  result->width_ = width;
  result->height_ = height;
  return result;
}

OffscreenRenderer::~OffscreenRenderer() {
  Detach();
  renderer_.reset();
  target_.reset();
}

void OffscreenRenderer::Attach(World& world) {
  Detach();
  world.GetSystem<RenderSystem>().SetBackend(renderer_.get());
  world_ = &world;
  worldEpoch_ = world.Epoch();
  Screen::SetSize(width_, height_);
}

void OffscreenRenderer::Detach() {
  // The world may be gone already; only the current one can still be reached.
  if (world_ && World::CurrentOrNull() == world_ && world_->Epoch() == worldEpoch_) {
    RenderSystem& scene = world_->GetSystem<RenderSystem>();
    if (scene.Backend() == renderer_.get()) scene.SetBackend(nullptr);
  }
  world_ = nullptr;
}

void OffscreenRenderer::RenderNow() {
  if (world_) renderer_->Render(world_->GetSystem<RenderSystem>());
}

Bitmap OffscreenRenderer::ReadPixels() const { return target_->ReadPixels(); }

void OffscreenRenderer::WaitForFrame() const { target_->ReadPixel(0, 0); }

const std::string& OffscreenRenderer::DeviceName() const { return context_->RendererName(); }

bool RenderScreenshot(World& world, int width, int height, const std::string& path, std::string& error) {
  std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Create(width, height, error);
  if (!renderer) return false;
  const int oldWidth = Screen::Width();
  const int oldHeight = Screen::Height();
  renderer->Attach(world);
  renderer->RenderNow();
  const Bitmap image = renderer->ReadPixels();
  renderer->Detach();
  Screen::SetSize(oldWidth, oldHeight);
  return image.WritePng(path, error);
}

}  // namespace engine
