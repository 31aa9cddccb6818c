#include "engine/render/RenderSystem.h"

#include "engine/render/MeshRenderer.h"

namespace engine {

void RenderSystem::AddRenderer(MeshRenderer& renderer) {
  renderers_.Add(&renderer, renderer.slot_);
  if (renderer.claims_ == 0) unclaimed_.Add(&renderer, renderer.unclaimedSlot_);
}

void RenderSystem::RemoveRenderer(MeshRenderer& renderer) {
  renderers_.Remove(renderer.slot_);
  unclaimed_.Remove(renderer.unclaimedSlot_);
}

void RenderSystem::ClaimRenderer(MeshRenderer& renderer) {
  ++renderer.claims_;
  unclaimed_.Remove(renderer.unclaimedSlot_);
}

void RenderSystem::ReleaseRenderer(MeshRenderer& renderer) {
  if (--renderer.claims_ == 0 && renderer.slot_.index != ListSlot::kNone) {
    unclaimed_.Add(&renderer, renderer.unclaimedSlot_);
  }
}

void RenderSystem::Draw() {
  if (backend_) backend_->Render(*this);
}

}  // namespace engine
