/*
 * Contact only announces the card through the character's event; its parts are destroyed when
 * PickUpCard is called.
 */
#include "level/PowerUp.h"

#include "crowd/PlayerCollider.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"

THRONG_COMPONENT(PowerUp, PowerUp);

void PowerUp::Awake() {
  if (powerUpAnimator) powerUpAnimator->SetEnabled(true);
}

void PowerUp::PickUpCard() {
  engine::Destroy(upCard.Get());
  engine::Destroy(powerUpAnimator.Get());
  engine::Destroy(pointLight.Get());
  // This object itself is not destroyed here, so the collider is switched off to end further
  // contacts.
  if (collider) collider->SetEnabled(false);
}

void PowerUp::CharacterEntered(PlayerCollider& collider) { collider.OnCollidePowerUp.Invoke(this); }
