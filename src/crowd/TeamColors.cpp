/*
 * Swaps the shared material on a set of renderers when the followed character's type differs from
 * the one last painted. LateUpdate makes the comparison, and also the first paint if Start had no
 * player yet.
 */
#include "crowd/TeamColors.h"

#include "crowd/Player.h"
#include "engine/object/ComponentRegistry.h"

THRONG_COMPONENT(TeamColors, TeamColors);

void TeamColors::Fields(engine::FieldVisitor& f) {
  f("player", player)("renderers", renderers)("teamMaterial", teamMaterial)("freeMaterial", freeMaterial);
}

void TeamColors::LateUpdate() {
  if (player && (!painted_ || player->_characterType != shown_)) Paint();
}

void TeamColors::Paint() {
  if (!player) return;
  shown_ = player->_characterType;
  // Set before the material check, so a missing material is not retried until the type changes.
  painted_ = true;
  const auto& material = shown_ == CharacterType::playerTeam ? teamMaterial : freeMaterial;
  if (!material) return;
  for (const auto& renderer : renderers) {
    if (renderer) renderer->SetSharedMaterial(material);
  }
}
