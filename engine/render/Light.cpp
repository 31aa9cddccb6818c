/*
 * Lists a light with its world's RenderSystem while it is enabled, and takes it out again through
 * the same slot.
 */
#include "engine/render/Light.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

THRONG_COMPONENT(Light, Light);

void Light::OnEnable() { GetGameObject().GetWorld().GetSystem<RenderSystem>().AddLight(*this, slot_); }
void Light::OnDisable() { GetGameObject().GetWorld().GetSystem<RenderSystem>().RemoveLight(slot_); }

}  // namespace engine
