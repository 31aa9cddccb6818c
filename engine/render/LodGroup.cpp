/*
 * Lists a level-of-detail group with the RenderSystem while enabled and decides which level an eye
 * sees.
 */
#include "engine/render/LodGroup.h"

#include <algorithm>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

THRONG_COMPONENT(LodGroup, LodGroup);

bool LodGroup::ShowsFar(const Vec3& eye, size_t groups) const {
  const Vec3 offset = GetTransform().Position() - eye;
  // Squared lengths avoid a square root: distance 25 compares against 625. A negative quota counts
  // as 0, because casting it to size_t would make it huge.
  return glm::dot(offset, offset) > distance_ * distance_ &&
         groups > static_cast<size_t>(std::max(fullDetailQuota_, 0));
}

void LodGroup::OnEnable() { GetGameObject().GetWorld().GetSystem<RenderSystem>().AddLodGroup(*this, slot_); }
void LodGroup::OnDisable() { GetGameObject().GetWorld().GetSystem<RenderSystem>().RemoveLodGroup(slot_); }

}  // namespace engine
