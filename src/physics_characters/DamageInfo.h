#pragma once
#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "physics_characters/EffectSpawner.h"

/// One blow: the health it takes, the push it gives and where it landed.
/// Weapons fill the last four fields when they hit.
struct DamageInfo {
  float Damage = 0;
  /// Impulse per point of damage.
  float ForceMultiplier = 0;
  engine::Vec3 ForceDirection{0, 0, 0};
  /// Receives the impulse; none means no impulse.
  engine::Ref<engine::Rigidbody> DamagedRigidbody;
  engine::Vec3 DamagePoint{0, 0, 0};
  engine::Ref<EffectSpawner> DamageEffect;

  void Fields(engine::FieldVisitor& f) {
    f("Damage", Damage)("ForceMultiplier", ForceMultiplier)("ForceDirection", ForceDirection);
    f("DamagedRigidbody", DamagedRigidbody)("DamagePoint", DamagePoint)("DamageEffect", DamageEffect);
  }
};
