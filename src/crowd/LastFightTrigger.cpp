/*
 * Reacts to the first entering object that carries a Player by having the Crew start the enemies'
 * targeting, then disables its collider, so later entries do nothing until
 * SetFightTriggerState(true) re-arms it.
 */
#include "crowd/LastFightTrigger.h"

#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(LastFightTrigger, LastFightTrigger);

void LastFightTrigger::SetFightTriggerState(bool state) {
  if (collider) collider->SetEnabled(state);
}

void LastFightTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().GetComponent<Player>()) return;
  if (Crew* crew = engine::FindObjectOfType<Crew>()) crew->StartEnemiesTargetOnFight();
  if (collider) collider->SetEnabled(false);
}
