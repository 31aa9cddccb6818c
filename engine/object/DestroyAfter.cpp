/*
 * Schedules its object's destruction once, from Awake, passing the value `seconds` has then.
 */
#include "engine/object/DestroyAfter.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"

namespace engine {

THRONG_COMPONENT(DestroyAfter, DestroyAfter);

void DestroyAfter::Awake() { GetGameObject().GetWorld().Destroy(&GetGameObject(), seconds); }

}  // namespace engine
