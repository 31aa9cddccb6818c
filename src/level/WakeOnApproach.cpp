/*
 * Activates the listed objects at the first contact by a Player; other colliders leave them
 * asleep.
 */
#include "level/WakeOnApproach.h"

#include "crowd/Player.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/physics/Collider.h"

THRONG_COMPONENT(WakeOnApproach, WakeOnApproach);

void WakeOnApproach::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().GetComponent<Player>()) return;
  for (const auto& sleeper : sleepers) {
    if (sleeper) sleeper->SetActive(true);
  }
  // Emptied so that a repeated call would wake nothing.
  sleepers.clear();
  SetEnabled(false);
}
