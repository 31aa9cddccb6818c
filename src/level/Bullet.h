#pragma once
#include "crowd/ICharacterContact.h"
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/scene/Prefab.h"

/// A cannon shot: flies straight, dies on walls or at the end of its life time.
class Bullet : public engine::Behaviour, public ICharacterContact {
 public:
  engine::Prefab bulletVFX;
  engine::Vec3 direction{0, 0, 0};  // the whole muzzle-to-aim vector
  float bulletSpeed = 0;
  float lifeTime = 0;

  void SetBulletParametres(const engine::Vec3& dir, float speed, float time);

  ContactRank Rank() const override { return ContactRank::Bullet; }
  void CharacterEntered(PlayerCollider& collider) override;
  void Fields(engine::FieldVisitor& f) override {
    f("bulletVFX", bulletVFX)("direction", direction)("bulletSpeed", bulletSpeed)("lifeTime", lifeTime);
  }

 protected:
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine LifeTime();
};
