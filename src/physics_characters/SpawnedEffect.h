#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "physics_characters/EffectSpawnInfo.h"
#include "physics_characters/ParticleContainer.h"

/// Handle to one spawned copy of an effect: stops it, postpones or cancels its
/// destruction, and detaches it into the effects manager so that it outlives
/// the parent it was created under. Always held by shared pointer, because a
/// pending destruction keeps the handle alive until it has run.
class SpawnedEffect : public std::enable_shared_from_this<SpawnedEffect> {
 public:
  engine::Ref<engine::ParticleSystem> Effect;

  SpawnedEffect(engine::ParticleSystem* effect, const EffectSpawnInfo& spawnInfo);

  ::ParticleContainer* ParticleContainer() const { return _particleContainer.Get(); }
  /// The pending destruction, if any.
  engine::RoutineHandle DestroyHandle() const { return _destroyHandle; }

  /// Optionally stops emitting, then schedules the destruction after the life time.
  void DestroyEffect(bool shouldStopEffect);
  /// Replaces any pending destruction with one after `delay` seconds.
  void DestroyWithDelay(float delay);
  void CancelDestroy();
  /// Moves the copy under the effects manager, keeping its world pose, with
  /// the source's world scale as its local scale.
  void SaveEffect(engine::ParticleSystem* sourceEffect);

 private:
  void FinishEffect();

  engine::Ref<::ParticleContainer> _particleContainer;
  engine::RoutineHandle _destroyHandle;
  // A copy: the handle may outlive the spawner whose description it came from.
  EffectSpawnInfo _spawnInfo;
};
