/*
 * Finishes and counts only custom characters that are on the player's team when they arrive;
 * others, and a null character, are ignored.
 */
#include "physics_characters/demo/CrowdFinishZone.h"

#include "crowd/Player.h"
#include "engine/object/ComponentRegistry.h"
#include "physics_characters/CustomCharacter.h"

THRONG_COMPONENT(CrowdFinishZone, CrowdFinishZone);

void CrowdFinishZone::AnyTrigger(Player* character) {
  CustomCharacter* member = character ? character->GetComponent<CustomCharacter>() : nullptr;
  if (!member || member->CharacterTeam() != CharacterTeam::Player) return;
  ++_finished;
  member->FinishCharacter();
}
