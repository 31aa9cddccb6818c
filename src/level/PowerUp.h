/*
 * Declares a collectable card with two entry points: CharacterEntered receives the character
 * contact, and PickUpCard is the call of the pick-up interface.
 */
#pragma once
#include "crowd/ICharacterContact.h"
#include "crowd/IPowerUpPickup.h"
#include "engine/anim/Animator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/physics/Collider.h"

/// A floating card that dismantles itself when collected.
class PowerUp : public engine::Behaviour, public ICharacterContact, public IPowerUpPickup {
 public:
  engine::Ref<engine::Animator> powerUpAnimator;
  engine::Ref<engine::GameObject> upCard;
  engine::Ref<engine::GameObject> pointLight;
  engine::Ref<engine::Collider> collider;

  void PickUpCard() override;

  ContactRank Rank() const override { return ContactRank::PowerUp; }
  void CharacterEntered(PlayerCollider& collider) override;
  void Fields(engine::FieldVisitor& f) override {
    // The strings are the names the visitor receives; renaming a member does not change them, and
    // a new member stays unknown to the visitor until added here.
    f("powerUpAnimator", powerUpAnimator)("upCard", upCard)("pointLight", pointLight)("collider", collider);
  }

 protected:
  void Awake() override;
};
