#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "physics_characters/EffectSpawnInfo.h"
#include "physics_characters/SpawnedEffect.h"

/// One authored effect description, spawned on request through the effects manager.
class EffectSpawner : public engine::Behaviour {
 public:
  EffectSpawnInfo info;

  const EffectSpawnInfo& Info() const { return info; }
  std::shared_ptr<SpawnedEffect> Spawn();

  void Fields(engine::FieldVisitor& f) override { f("info", info); }

 protected:
  /// The template itself never shows.
  void Awake() override;
};
