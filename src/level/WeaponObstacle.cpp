/*
 * Contact passes the weapon to the character's event. TakeWeapon then turns the physics object
 * into a held one: the body is frozen, the glow detached, the root moved under the hand, the
 * collider switched off and this component removed.
 */
#include "level/WeaponObstacle.h"

#include "crowd/PlayerCollider.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"

THRONG_COMPONENT(WeaponObstacle, WeaponObstacle);

void WeaponObstacle::TakeWeapon(engine::Transform* hand, const engine::Vec3& handRotate) {
  if (Sword) Sword->SetKinematic(true);
  engine::Destroy(weaponAnimator.Get());
  if (model) model->SetLocalPosition({0, 0, 0});
  if (Sword) Sword->SetUseGravity(false);
  GetTransform().SetLocalScale(weaponSize);
  // Comes before the reparenting, so an effect that sits under the root is not carried off with
  // the hand.
  DisableParticles();
  if (RootSword && hand) RootSword->SetParent(hand, true);
  if (Sword) {
    Sword->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    Sword->GetTransform().SetLocalRotation(engine::Euler(handRotate));
  }
  // Must follow SetParent: only then is zero measured from the hand.
  if (RootSword) RootSword->SetLocalPosition({0, 0, 0});
  if (collider) collider->SetEnabled(false);
  if (meshRenderer && baseMaterial) meshRenderer->SetSharedMaterial(baseMaterial);
  engine::Destroy(this);  // the weapon stays as a plain held object
}

void WeaponObstacle::DisableParticles() {
  if (!weaponEffect) return;
  weaponEffect->SetEmissionEnabled(false);
  engine::Transform& glow = weaponEffect->GetTransform();
  glow.SetParent(nullptr, true);
  glow.SetLocalScale({1, 1, 1});
}

void WeaponObstacle::CharacterEntered(PlayerCollider& collider) { collider.OnCollideWeapon.Invoke(this); }
