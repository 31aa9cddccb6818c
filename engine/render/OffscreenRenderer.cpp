/*
 * Draws a world into an off-screen frame buffer through the GL back end. Create makes the context,
 * the back end and then the target, and destruction undoes them in reverse. Attach hooks this
 * object into the world's RenderSystem and swaps the screen size; frames then arrive through
 * Render until Detach.
 */
#include "engine/render/OffscreenRenderer.h"

#include <stdexcept>

#include "engine/object/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/FrameBuffer.h"
#include "engine/render/gl/GlBackend.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string& error,
                                                             bool ownThread) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "an off-screen size of " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
    return nullptr;
  }
  std::unique_ptr<OffscreenRenderer> result(new OffscreenRenderer());
  result->context_ = OffscreenContext::Create(error);
  if (!result->context_) return nullptr;
  // The back end's callbacks refer to the context object itself. It stays put when the unique_ptr
  // is handed out, but must outlive the back end.
  OffscreenContext& context = *result->context_;
  try {
    result->backend_ = std::make_unique<GlBackend>(
        RenderThread::Context{[&context] { context.MakeCurrent(); }, [&context] { context.Release(); }}, ownThread);
    result->backend_->Call([&] { result->target_ = std::make_unique<FrameBuffer>(width, height); });
  } catch (const std::runtime_error& failure) {
    // Returning destroys the half-built result, so the destructor has to cope with a missing world
    // or target.
    error = failure.what();
    return nullptr;
  }
  result->backend_->SetTarget(result->target_->Name(), width, height);
  result->width_ = width;
  result->height_ = height;
  return result;
}

OffscreenRenderer::~OffscreenRenderer() {
  Detach();
  // GL objects go with the context they were made in, on the render thread.
  if (backend_) backend_->Call([this] { target_.reset(); });
  backend_.reset();
}

void OffscreenRenderer::Attach(World& world) {
  // Detaching first puts the old screen size back, so a second Attach saves, say, 1280x720 and not
  // this target's own 256x256.
  Detach();
  world.GetSystem<RenderSystem>().SetBackend(this);
  world_ = &world;
  // Detach compares the epoch too, since a later world may sit at the same address.
  worldEpoch_ = world.Epoch();
  screenWidth_ = Screen::Width();
  screenHeight_ = Screen::Height();
  Screen::SetSize(width_, height_);
}

void OffscreenRenderer::Detach() {
  if (!world_) return;
  // The world may be gone already; only the current one can still be reached.
  if (World::CurrentOrNull() == world_ && world_->Epoch() == worldEpoch_) {
    RenderSystem& scene = world_->GetSystem<RenderSystem>();
    // A back end that someone else has set since Attach stays in place.
    if (scene.Backend() == this) scene.SetBackend(nullptr);
  }
  world_ = nullptr;
  Screen::SetSize(screenWidth_, screenHeight_);
}

void OffscreenRenderer::RenderNow() {
  if (world_) Render(world_->GetSystem<RenderSystem>());
}

void OffscreenRenderer::Render(RenderSystem& scene) { backend_->Render(scene); }

Bitmap OffscreenRenderer::ReadPixels() const {
  Bitmap image;
  // Call must have run the lambda before it returns, as the lambda fills a local by reference.
  backend_->Call([&] { image = target_->ReadPixels(); });
  return image;
}

void OffscreenRenderer::WaitForFrame() const {
  // The pixel's value is dropped; reading it makes GL finish the drawing before it.
  backend_->Call([this] { target_->ReadPixel(0, 0); });
}

const std::string& OffscreenRenderer::DeviceName() const { return context_->RendererName(); }

bool RenderScreenshot(World& world, int width, int height, const std::string& path, std::string& error) {
  std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Create(width, height, error);
  if (!renderer) return false;
  renderer->Attach(world);
  renderer->RenderNow();
  const Bitmap image = renderer->ReadPixels();
  renderer->Detach();
  return image.WritePng(path, error);
}

}  // namespace engine
