/*
 * Picks a group's level of detail from the eye's distance and keeps its renderers claimed with the
 * render system while it is enabled. Replacing a list during that time releases the old renderers
 * before claiming the new ones.
 */
#include "engine/render/LodGroup.h"

#include <algorithm>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

THRONG_COMPONENT(LodGroup, LodGroup);

// Compares squared lengths, sparing a root; exactly at the distance the near level stays. With a
// quota of 10, ten groups never show far and eleven may; a negative quota counts as 0.
bool LodGroup::ShowsFar(const Vec3& eye, size_t groups) const {
  const Vec3 offset = GetTransform().Position() - eye;
  return glm::dot(offset, offset) > distance_ * distance_ &&
         groups > static_cast<size_t>(std::max(fullDetailQuota_, 0));
}

ImpostorCard* LodGroup::CardSeenFrom(const Vec3& eye) const {
  if (!card_ || impostorDistance_ <= 0) return nullptr;
  const Vec3 offset = GetTransform().Position() - eye;
  return glm::dot(offset, offset) > impostorDistance_ * impostorDistance_ ? card_ : nullptr;
}

void LodGroup::SetNear(std::vector<Ref<MeshRenderer>> renderers) {
  Release(near_);
  near_ = std::move(renderers);
  // Handles from the old list could name the wrong renderers; fresh records force a lookup on the
  // next visit.
  nearRecords_ = {};
  Claim(near_);
}

void LodGroup::SetFar(std::vector<Ref<MeshRenderer>> renderers) {
  Release(far_);
  far_ = std::move(renderers);
  farRecords_ = {};
  Claim(far_);
}

void LodGroup::Claim(const std::vector<Ref<MeshRenderer>>& renderers) {
  if (!claimed_) return;
  RenderSystem& system = GetGameObject().GetWorld().GetSystem<RenderSystem>();
  for (const Ref<MeshRenderer>& renderer : renderers) {
    if (renderer) system.ClaimRenderer(*renderer);
  }
}

void LodGroup::Release(const std::vector<Ref<MeshRenderer>>& renderers) {
  if (!claimed_) return;
  RenderSystem& system = GetGameObject().GetWorld().GetSystem<RenderSystem>();
  for (const Ref<MeshRenderer>& renderer : renderers) {
    if (renderer) system.ReleaseRenderer(*renderer);
  }
}

void LodGroup::OnEnable() {
  GetGameObject().GetWorld().GetSystem<RenderSystem>().AddLodGroup(*this, slot_);
  // Set before the two calls, since Claim does nothing while it is false; OnDisable likewise
  // clears it only after releasing.
  claimed_ = true;
  Claim(near_);
  Claim(far_);
}

void LodGroup::OnDisable() {
  Release(near_);
  Release(far_);
  claimed_ = false;
  GetGameObject().GetWorld().GetSystem<RenderSystem>().RemoveLodGroup(slot_);
}

}  // namespace engine
