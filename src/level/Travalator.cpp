/*
 * Registers the component and exposes its speeds and references to the field visitor; no speed is
 * applied here.
 */
#include "level/Travalator.h"

#include "crowd/CrowdMoveController.h"
#include "crowd/Player.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(Travalator, Travalator);

void Travalator::Fields(engine::FieldVisitor& f) {
  f("multiplayerSpeed", multiplayerSpeed)("_crowdMoveController", _crowdMoveController)("_player", _player);
  f("startPlayerSpeed", startPlayerSpeed)("startCrowdSpeed", startCrowdSpeed);
}
