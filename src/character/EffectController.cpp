/*
 * Instantiates the effect template under the spawn transform, or at its position with identity
 * rotation when hasParent is false; a missing reference spawns nothing.
 */
#include "character/EffectController.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"

THRONG_COMPONENT(EffectController, EffectController);

void EffectController::SpawnEffect() {
  engine::GameObject* original = effect.Get();
  engine::Transform* at = spawnTransform.Get();
  if (!original || !at) return;
  if (hasParent) {
    engine::Instantiate(*original, at);
  } else {
    engine::Instantiate(*original, at->Position(), engine::Identity());
  }
}
