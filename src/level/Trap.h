#pragma once
#include "crowd/ICharacterContact.h"
#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "level/PushButton.h"
#include "level/TrapType.h"

/// An animated hazard whose animator flag "On" is flipped by a button, cycled
/// on a timer or held on. The harm is dealt by the character's contact router.
class Trap : public engine::Behaviour, public ICharacterContact {
 public:
  TrapType trapType = TrapType::common;
  engine::Ref<engine::Animator> trapAnimator;
  TrapMode trapMode = TrapMode::constant;
  float activeTime = 0;
  float disableTime = 0;
  engine::Ref<PushButton> pushButton;
  bool stateAfterPush = false;

  ContactRank Rank() const override { return ContactRank::Trap; }
  void CharacterEntered(PlayerCollider& collider) override;
  void Fields(engine::FieldVisitor& f) override {
    f("trapType", trapType)("trapAnimator", trapAnimator)("trapMode", trapMode)("activeTime", activeTime);
    f("disableTime", disableTime)("pushButton", pushButton)("stateAfterPush", stateAfterPush);
  }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void TrapOn();
  engine::Routine Spike();
  void SetOn(bool on);
};
