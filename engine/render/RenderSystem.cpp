/*
 * Keeps renderers' draw records and the list of unclaimed renderers in step as renderers are
 * registered or removed and levels of detail claim or release them, in whichever order that
 * happens.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RenderSystem::AddRenderer(MeshRenderer& renderer) {
  renderers_.Add(&renderer, renderer.slot_);
  // The record must exist before UpdateRecord, which returns without doing anything when it finds
  // none.
  if (!records_.Find(renderer.record_)) renderer.record_ = records_.Add();
  UpdateRecord(renderer);
  if (renderer.claims_ == 0) unclaimed_.Add(&renderer, renderer.unclaimedSlot_);
}

void RenderSystem::RemoveRenderer(MeshRenderer& renderer) {
  renderers_.Remove(renderer.slot_);
  records_.Remove(renderer.record_);
  renderer.record_ = {};
  unclaimed_.Remove(renderer.unclaimedSlot_);
}

void RenderSystem::ClaimRenderer(MeshRenderer& renderer) {
  ++renderer.claims_;
  unclaimed_.Remove(renderer.unclaimedSlot_);
}

void RenderSystem::ReleaseRenderer(MeshRenderer& renderer) {
  // A renderer claimed twice returns to the list at the second release, and only if it is still
  // registered; otherwise AddRenderer lists it later.
  if (--renderer.claims_ == 0 && renderer.slot_.index != ListSlot::kNone) {
    unclaimed_.Add(&renderer, renderer.unclaimedSlot_);
  }
}

void RenderSystem::UpdateRecord(MeshRenderer& renderer) {
  DrawRecord* record = records_.Find(renderer.record_);
  if (!record) return;
  const MeshFilter* filter = renderer.Filter();
  record->transform = &renderer.GetTransform();
  record->mesh = filter ? filter->SharedMesh() : nullptr;
  record->material = renderer.SharedMaterial();
}

void RenderSystem::Draw() {
  if (backend_) backend_->Render(*this);
}

}  // namespace engine
