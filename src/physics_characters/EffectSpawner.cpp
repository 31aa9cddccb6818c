/*
 * Switches the effect template off on waking and hands its description to the effects manager for
 * each spawn.
 */
#include "physics_characters/EffectSpawner.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "physics_characters/EffectsManager.h"

THRONG_COMPONENT(EffectSpawner, EffectSpawner);

void EffectSpawner::Awake() {
  if (info.SourceEffect) info.SourceEffect->GetGameObject().SetActive(false);
}

// Null when the description has no source effect.
std::shared_ptr<SpawnedEffect> EffectSpawner::Spawn() { return EffectsManager::Instance()->PlayEffect(info); }
