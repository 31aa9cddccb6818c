/*
 * Declares a weapon pick-up that meets the crowd through two interfaces. CharacterEntered receives
 * the contact, while TakeWeapon is given the hand and a rotation by its caller, so the pick-up
 * itself stores neither.
 */
#pragma once
#include "crowd/ICharacterContact.h"
#include "crowd/IWeaponPickup.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SharedAsset.h"

/// A weapon lying in the level; collecting it mounts it in a hand.
class WeaponObstacle : public engine::Behaviour, public ICharacterContact, public IWeaponPickup {
 public:
  engine::Ref<engine::Animator> weaponAnimator;
  engine::Ref<engine::Rigidbody> Sword;
  engine::Ref<engine::Transform> RootSword;
  engine::Ref<engine::Collider> collider;
  // Starts at one on each axis, and keeps that value unless the visitor or other code sets it.
  engine::Vec3 weaponSize{1, 1, 1};
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::Transform> model;
  engine::SharedAsset<engine::Material> baseMaterial;
  engine::Ref<engine::ParticleSystem> weaponEffect;

  void TakeWeapon(engine::Transform* hand, const engine::Vec3& handRotate) override;

  ContactRank Rank() const override { return ContactRank::Weapon; }
  void CharacterEntered(PlayerCollider& collider) override;
  // The calls chain, so the three statements form one list of nine members. A member left out here
  // is not seen by the visitor and keeps its default unless code sets it.
  void Fields(engine::FieldVisitor& f) override {
    f("weaponAnimator", weaponAnimator)("Sword", Sword)("RootSword", RootSword)("collider", collider);
    f("weaponSize", weaponSize)("meshRenderer", meshRenderer)("model", model)("baseMaterial", baseMaterial);
    f("weaponEffect", weaponEffect);
  }

 private:
  void DisableParticles();
};
