#pragma once
#include "character/EffectController.h"
#include "crowd/ICharacterContact.h"
#include "crowd/IKeyPickup.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/render/MeshRenderer.h"

class Door;

/// A key lying in the level; once collected it rides, hidden, with the crowd
/// until its door sees it close enough.
class Key : public engine::Behaviour, public ICharacterContact, public IKeyPickup {
 public:
  engine::Ref<Door> doorObj;
  engine::Ref<engine::Animator> keyAnimator;
  engine::Ref<engine::MeshRenderer> keyMesh;
  engine::Ref<engine::ParticleSystem> keyEffect;
  engine::Ref<EffectController> effectController;
  bool canTake = false;

  void TakeKey(engine::Transform* point, engine::Transform* effectTransform) override;

  ContactRank Rank() const override { return ContactRank::Key; }
  void CharacterEntered(PlayerCollider& collider) override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  void DisableParticles();
  void SetToParent(engine::Transform* point);
};
