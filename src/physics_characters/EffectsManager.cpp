/*
 * Makes playing copies of effect templates and destroys them on request. PlayEffect clones the
 * source, poses the clone, requests its timed end if wanted, and only then activates and plays it.
 * The returned handle is what the destroy methods work on.
 */
#include "physics_characters/EffectsManager.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Log.h"

THRONG_COMPONENT(EffectsManager, EffectsManager);

std::shared_ptr<SpawnedEffect> EffectsManager::PlayEffect(const EffectSpawnInfo& info) {
  engine::ParticleSystem* source = info.SourceEffect.Get();
  if (!source) {
    engine::Log::Warning("Can't find effect");
    return nullptr;
  }
  engine::Transform* anchor = info.DefaultSpawnTarget ? info.DefaultSpawnTarget.Get() : &source->GetTransform();
  engine::GameObject* copyObject = engine::Instantiate(source->GetGameObject(), anchor->Parent());
  engine::ParticleSystem* copy = copyObject->GetComponent<engine::ParticleSystem>();
  auto effect = std::make_shared<SpawnedEffect>(copy, info);

  engine::Transform& placement = copyObject->GetTransform();
  const engine::Transform& sourcePlacement = source->GetTransform();
  if (info.ShouldApplyTransformPosition) placement.SetPosition(sourcePlacement.Position());
  if (info.ShouldApplyTransformRotation) placement.SetRotation(sourcePlacement.Rotation());
  if (info.ShouldApplyTransformScale) placement.SetLocalScale(sourcePlacement.LossyScale());
  if (info.ShouldAutoDestroy) effect->DestroyEffect(false);

  // Needed because the template may have been switched off by its spawner. Coming after the pose,
  // it keeps the copy from showing at the wrong place first.
  copyObject->SetActive(true);
  if (copy) copy->Play();
  if (!info.UseSourceTransform) effect->SaveEffect(source);
  return effect;
}

void EffectsManager::DestroyEffect(SpawnedEffect& effect) {
  // Cancelled first so that the timed destruction does not follow the immediate one.
  effect.CancelDestroy();
  if (effect.Effect) engine::Destroy(&effect.Effect->GetGameObject());
}

void EffectsManager::DestroyPermanently(SpawnedEffect& effect) {
  if (effect.Effect) engine::Destroy(&effect.Effect->GetGameObject());
}
