#pragma once
#include <cstdint>

#include "core/SingletonMine.h"
#include "crowd/IStageGate.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"

/// The gate at the end of the first stage: the first character through it
/// records the team size, swings the camera to the arena, opens the gate,
/// announces the end of the first stage and switches to the second.
class BankDoor : public SingletonMine<BankDoor>, public IStageGate {
 public:
  engine::Ref<engine::Animator> doorAnimator;
  engine::Ref<engine::Collider> doorCollider;
  engine::Ref<engine::Transform> spawnPointAfterRevive;
  int32_t standardMain = 0;
  int32_t bigMain = 0;

  void OpenDoor();
  void CloseDoor();

  int32_t TeamAtGate() const override { return standardMain; }
  engine::Transform* RevivePoint() const override { return spawnPointAfterRevive.Get(); }

  void Fields(engine::FieldVisitor& f) override {
    f("doorAnimator", doorAnimator)("doorCollider", doorCollider)("spawnPointAfterRevive", spawnPointAfterRevive);
    f("standardMain", standardMain)("bigMain", bigMain);
  }

 protected:
  void Setup() override {}
  void OnTriggerEnter(engine::Collider& other) override;
};
