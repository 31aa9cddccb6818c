/*
 * Controls when a spawned effect goes away. Each way of destroying it ends in a delayed call to
 * FinishEffect, which hands the effect to the effects manager. At most one such call is pending,
 * and its handle is kept so that it can be replaced or cancelled.
 */
#include "physics_characters/SpawnedEffect.h"

#include "core/DelayManager.h"
#include "engine/object/GameObject.h"
#include "physics_characters/EffectsManager.h"

SpawnedEffect::SpawnedEffect(engine::ParticleSystem* effect, const EffectSpawnInfo& spawnInfo)
    : Effect(effect), _spawnInfo(spawnInfo) {
  if (effect) _particleContainer = effect->GetComponent<::ParticleContainer>();
}

void SpawnedEffect::DestroyEffect(bool shouldStopEffect) {
  if (shouldStopEffect && Effect) Effect->Stop();
  DestroyWithDelay(_spawnInfo.LifeTime);
}

void SpawnedEffect::DestroyWithDelay(float delay) {
  // Without this an earlier, shorter delay would still fire and end the effect too soon.
  CancelDestroy();
  DelayManager* delays = DelayManager::Instance();
  // The captured shared pointer needs an owner to exist already, so this must not be reached from
  // the constructor.
  auto finish = [self = shared_from_this()] { self->FinishEffect(); };
  _destroyHandle =
      _spawnInfo.IsUnscaled ? delays->ExecuteInTimeUnscaled(delay, finish) : delays->ExecuteInTime(delay, finish);
}

void SpawnedEffect::CancelDestroy() {
  if (_destroyHandle) DelayManager::Instance()->StopExecuter(_destroyHandle);
  _destroyHandle = {};
}

void SpawnedEffect::SaveEffect(engine::ParticleSystem* sourceEffect) {
  if (!Effect || !sourceEffect) return;
  engine::Transform& copy = Effect->GetTransform();
  copy.SetLocalScale(sourceEffect->GetTransform().LossyScale());
  copy.SetParent(&EffectsManager::Instance()->GetTransform(), true);
}

void SpawnedEffect::FinishEffect() {
  CancelDestroy();
  EffectsManager::DestroyPermanently(*this);
}
