/*
 * A player entering the trigger switches off the listed objects, gives haptic and sound feedback
 * and fires OnPushedButton.
 */
#include "level/PushButton.h"

#include "crowd/Player.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Haptics.h"
#include "game/GameSounds.h"

THRONG_COMPONENT(PushButton, PushButton);

void PushButton::OnTriggerEnter(engine::Collider& other) {
  if (!isActive || !other.GetGameObject().GetComponent<Player>()) return;
  for (const auto& object : disabledObjects) {
    if (object) object->SetActive(false);
  }
  // Cleared before the event fires, so a further entry returns at the top.
  isActive = false;
  engine::Haptics::Play(engine::ImpactKind::Light);
  GameSounds::Play(GameSound::PushButton, GetTransform().Position());
  OnPushedButton.Invoke();
}
