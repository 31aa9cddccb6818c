/*
 * Registers the shadow with its world's RenderSystem while enabled; slot_ carries the list
 * position from AddShadow to the matching RemoveShadow.
 */
#include "engine/render/BlobShadow.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

THRONG_COMPONENT(BlobShadow, BlobShadow);

void BlobShadow::OnEnable() { GetGameObject().GetWorld().GetSystem<RenderSystem>().AddShadow(*this, slot_); }
void BlobShadow::OnDisable() { GetGameObject().GetWorld().GetSystem<RenderSystem>().RemoveShadow(slot_); }

}  // namespace engine
