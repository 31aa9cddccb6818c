/*
 * Hands trigger entries and exits to the ICharacterContact components of the touched object, which
 * decide how to respond to this collider; an object without such components has no effect.
 */
#include "crowd/PlayerCollider.h"

#include "crowd/ICharacterContact.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"

THRONG_COMPONENT(PlayerCollider, PlayerCollider);

void PlayerCollider::OnTriggerEnter(engine::Collider& other) {
  for (ICharacterContact* contact : other.GetGameObject().GetComponents<ICharacterContact>()) {
    contact->CharacterEntered(*this);
  }
}

void PlayerCollider::OnTriggerExit(engine::Collider& other) {
  for (ICharacterContact* contact : other.GetGameObject().GetComponents<ICharacterContact>()) {
    contact->CharacterLeft(*this);
  }
}
