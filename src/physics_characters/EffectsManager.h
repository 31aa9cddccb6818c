#pragma once
#include <memory>

#include "core/SingletonComponent.h"
#include "physics_characters/EffectSpawnInfo.h"
#include "physics_characters/SpawnedEffect.h"

/// Plays effects from their descriptions: every spawn is a fresh copy of the
/// template, played at once. Kept across scene loads, so copies detached into
/// it outlive the level that spawned them.
class EffectsManager : public SingletonComponent<EffectsManager> {
 public:
  /// The handle of the new copy; none (with a warning) when the description has no source.
  std::shared_ptr<SpawnedEffect> PlayEffect(const EffectSpawnInfo& info);
  /// Cancels the pending destruction and destroys the copy now.
  void DestroyEffect(SpawnedEffect& effect);
  /// Destroys the copy if it still exists.
  static void DestroyPermanently(SpawnedEffect& effect);
};
