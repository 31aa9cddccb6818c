#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Transform.h"
#include "engine/scene/Prefab.h"

/// Spawns an effect template at a point; the copy lives by its own means.
class EffectController : public engine::Behaviour {
 public:
  bool hasParent = false;
  engine::Prefab effect;
  engine::Ref<engine::Transform> spawnTransform;

  void SpawnEffect();

  void Fields(engine::FieldVisitor& f) override {
    f("hasParent", hasParent)("effect", effect)("spawnTransform", spawnTransform);
  }
};
