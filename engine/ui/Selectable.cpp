/*
 * Picks a control's tint from its pressed and interactable state. Pointer events update that state
 * and tint at once, while LateUpdate reapplies the tint so that a change in a canvas group above
 * also shows.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  for (const Transform* node = &GetTransform(); node; node = node->Parent()) {
    for (const CanvasGroup* group : node->GetGameObject().GetComponents<CanvasGroup>()) {
      // Disabled groups do not block; the walk includes the control's own object.
      if (group->Enabled() && !group->Interactable()) return false;
    }
  }
  return true;
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* target = targetGraphic_.Get()) return target;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnDisable() {
  // A switched-off control keeps its plain look; it just stops reacting.
  pressed_ = false;
  // Sets the colour directly, since ApplyTint would choose the disabled colour for an inactive
  // control.
  if (Graphic* target = TargetGraphic()) target->SetTint(normalColor_);
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
  Graphic* target = TargetGraphic();
  if (!target) return;
  if (!IsInteractable()) {
    target->SetTint(disabledColor_);
  } else {
    target->SetTint(pressed_ ? pressedColor_ : normalColor_);
  }
}

}  // namespace engine
