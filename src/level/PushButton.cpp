#include "level/PushButton.h"

#include "crowd/Player.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Haptics.h"

THRONG_COMPONENT(PushButton, PushButton);

void PushButton::OnTriggerEnter(engine::Collider& other) {
  if (!isActive || !other.GetGameObject().GetComponent<Player>()) return;
  for (const auto& object : disabledObjects) {
    if (object) object->SetActive(false);
  }
  isActive = false;
  engine::Haptics::Play(engine::ImpactKind::Light);
  OnPushedButton.Invoke();
}
