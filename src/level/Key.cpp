/*
 * Splits a pick-up in two: contact only announces the key to the character's listeners, and
 * TakeKey does the collecting. That marks the door as having its key and parents the hidden key to
 * the given point, so the door can measure the distance to it.
 */
#include "level/Key.h"

#include "crowd/PlayerCollider.h"
#include "engine/object/ComponentRegistry.h"
#include "level/Door.h"

THRONG_COMPONENT(Key, Key);

void Key::Fields(engine::FieldVisitor& f) {
  f("doorObj", doorObj)("keyAnimator", keyAnimator)("keyMesh", keyMesh)("keyEffect", keyEffect);
  f("effectController", effectController)("canTake", canTake);
}

void Key::TakeKey(engine::Transform* point, engine::Transform* effectTransform) {
  // From here on, further contacts no longer announce the key.
  canTake = false;
  if (keyMesh) keyMesh->SetEnabled(false);
  if (doorObj) doorObj->hasKey = true;
  if (keyAnimator) keyAnimator->SetEnabled(false);
  if (effectController) {
    effectController->spawnTransform = effectTransform;
    effectController->SpawnEffect();
  }
  // Done before the key moves, so the detached glow is not dragged along to the carrier.
  DisableParticles();
  SetToParent(point);
}

void Key::DisableParticles() {
  if (!keyEffect) return;
  keyEffect->SetEmissionEnabled(false);
  engine::Transform& glow = keyEffect->GetTransform();
  glow.SetParent(nullptr, true);  // what was emitted stays where it is
  glow.SetLocalScale({1, 1, 1});
}

void Key::SetToParent(engine::Transform* point) {
  if (!point) return;
  GetTransform().SetParent(point, true);
  GetTransform().SetLocalPosition({0, 0, 0});
}

void Key::CharacterEntered(PlayerCollider& collider) {
  if (canTake) collider.OnCollideKey.Invoke(this);
}
