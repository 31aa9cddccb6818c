/*
 * Passes trigger contacts on to the ICharacterContact components of the touched object; each calls
 * back into this collider, as Enemy does to raise OnCollideEnemy or OnEnemyExit. Entry visits them
 * by ascending Rank, equal ranks keeping their lookup order, while exit takes the lookup order as
 * it comes.
 */
#include "crowd/PlayerCollider.h"

#include <algorithm>

#include "crowd/ICharacterContact.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"

THRONG_COMPONENT(PlayerCollider, PlayerCollider);

void PlayerCollider::OnTriggerEnter(engine::Collider& other) {
  // A fixed order, whatever order the components were added in.
  std::vector<ICharacterContact*> contacts = other.GetGameObject().GetComponents<ICharacterContact>();
  std::stable_sort(contacts.begin(), contacts.end(),
                   [](const ICharacterContact* a, const ICharacterContact* b) { return a->Rank() < b->Rank(); });
  for (ICharacterContact* contact : contacts) contact->CharacterEntered(*this);
}

void PlayerCollider::OnTriggerExit(engine::Collider& other) {
  for (ICharacterContact* contact : other.GetGameObject().GetComponents<ICharacterContact>()) {
    contact->CharacterLeft(*this);
  }
}
