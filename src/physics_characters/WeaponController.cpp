/*
 * Gathers weapons from the default list and from taken obstacles, both through AddWeapon, which
 * also subscribes to the weapon's damage event. That event leads to WeaponOnOnTryDamage, which
 * strikes the target's health. Arming and hiding act on the weapons held now, while Dispose goes
 * through the default ones.
 */
#include "physics_characters/WeaponController.h"

#include <algorithm>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "physics_characters/CharacterBase.h"

THRONG_COMPONENT(WeaponController, WeaponController);

namespace {
constexpr const char* kTakeLine = "dfksskdfkfd";
}

void WeaponController::Initialize() {
  for (const engine::Ref<WeaponBase>& weapon : _defaultWeapons) {
    if (weapon) AddWeapon(weapon.Get());
  }
}

void WeaponController::Dispose() {
  for (const engine::Ref<WeaponBase>& weapon : _defaultWeapons) {
    if (weapon) weapon->Deactivate();
  }
}

void WeaponController::SwitchWeaponsAvailability(bool isAvailable) {
  // A weapon that has gone leaves an empty entry, which is skipped and not removed, so the
  // positions still match those of the subscriptions.
  for (const engine::Ref<WeaponBase>& weapon : _currentWeapons) {
    if (weapon) weapon->SwitchActivity(isAvailable);
  }
}

void WeaponController::HideWeapons() {
  for (const engine::Ref<WeaponBase>& weapon : _currentWeapons) {
    if (weapon) weapon->GetGameObject().SetActive(false);
  }
}

// Both lists must grow together, because a thrown weapon's subscription is found by the weapon's
// position.
void WeaponController::AddWeapon(WeaponBase* weapon) {
  _currentWeapons.emplace_back(weapon);
  _damageSubscriptions.push_back(weapon->OnTryDamage.Subscribe(this, &WeaponController::WeaponOnOnTryDamage));
}

void WeaponController::CharacterCollisionOnOnTakeObstacle(TakableObstacle* obstacle) {
  engine::Log::Debug(kTakeLine);
  if (auto* weapon = dynamic_cast<WeaponBase*>(obstacle)) {
    engine::Log::Debug(kTakeLine);
    AddWeapon(weapon);
  }
}

void WeaponController::CharacterCollisionOnOnTrowObstacle(TakableObstacle* obstacle) {
  auto* weapon = dynamic_cast<WeaponBase*>(obstacle);
  if (!weapon) return;
  auto held = std::find(_currentWeapons.begin(), _currentWeapons.end(), engine::Ref<WeaponBase>(weapon));
  // A weapon that is not held is ignored, so there is nothing to erase from either list.
  if (held == _currentWeapons.end()) return;
  // The index comes from the iterator, so the subscription goes first; erasing the weapon
  // invalidates the iterator.
  _damageSubscriptions.erase(_damageSubscriptions.begin() + (held - _currentWeapons.begin()));
  _currentWeapons.erase(held);
}

void WeaponController::WeaponOnOnTryDamage(CharacterBase* character, DamageInfo info) {
  ::HealthComponent* health = character ? character->HealthComponent() : nullptr;
  // The order matters: a blow refused by the health, as on a character already dead, spawns no
  // effect.
  if (!health || !health->TryDamage(info) || !info.DamageEffect) return;
  std::shared_ptr<SpawnedEffect> effect = info.DamageEffect->Spawn();
  if (effect && effect->Effect) effect->Effect->GetTransform().SetPosition(info.DamagePoint);
}
