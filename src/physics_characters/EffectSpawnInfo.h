#pragma once
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// How to spawn one effect: the template particle system, where the copy goes,
/// which parts of the template's pose it takes, and when it is destroyed.
struct EffectSpawnInfo {
  engine::Ref<engine::ParticleSystem> SourceEffect;
  /// Keep the copy under the parent it was created in; false moves it under the effects manager.
  bool UseSourceTransform = true;
  /// The copy is created under this transform's parent; none means under the source's parent.
  engine::Ref<engine::Transform> DefaultSpawnTarget;
  bool ShouldApplyTransformPosition = false;
  bool ShouldApplyTransformRotation = false;
  bool ShouldApplyTransformScale = false;
  bool ShouldAutoDestroy = true;
  /// Seconds from a destruction request to the destruction.
  float LifeTime = 5;
  /// The delay runs in real time instead of scaled game time.
  bool IsUnscaled = false;

  void Fields(engine::FieldVisitor& f) {
    f("SourceEffect", SourceEffect)("UseSourceTransform", UseSourceTransform)("DefaultSpawnTarget", DefaultSpawnTarget);
    f("ShouldApplyTransformPosition", ShouldApplyTransformPosition);
    f("ShouldApplyTransformRotation", ShouldApplyTransformRotation);
    f("ShouldApplyTransformScale", ShouldApplyTransformScale)("ShouldAutoDestroy", ShouldAutoDestroy);
    f("LifeTime", LifeTime)("IsUnscaled", IsUnscaled);
  }
};
