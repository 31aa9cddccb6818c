#pragma once
#include <cstdint>

#include "character/EffectController.h"
#include "engine/core/Routine.h"
#include "engine/object/Behaviour.h"
#include "engine/object/EventRegistry.h"
#include "engine/object/Fields.h"
#include "engine/physics/Collider.h"

/// A money pick-up: hops up, flies onto the character that touched it, and
/// adds its value to the level's money.
class Money : public engine::Behaviour {
 public:
  static engine::Event<int>& OnUpdateCash() { return engine::WorldEvent<int>("Money::OnUpdateCash"); }
  /// Where a pick-up was counted, and its value.
  static engine::Event<const engine::Vec3&, int>& OnCollectedAt() {
    return engine::WorldEvent<const engine::Vec3&, int>("Money::OnCollectedAt");
  }

  int32_t costPerCash = 0;
  engine::Ref<engine::Transform> targetTransform;
  engine::Ref<engine::Collider> collider;
  engine::Ref<EffectController> cashEffect;
  engine::Ref<engine::GameObject> trailEffect;

  void Fields(engine::FieldVisitor& f) override {
    f("costPerCash", costPerCash)("collider", collider)("cashEffect", cashEffect)("trailEffect", trailEffect);
  }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void MoveToPlayer();
  engine::Routine FlyOntoCollector();
  void DestroyMoney();
};
