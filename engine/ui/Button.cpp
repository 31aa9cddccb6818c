/*
 * Raises onClick for a pointer click, dropping it while the button is not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/object/ComponentRegistry.h"

namespace engine {

THRONG_COMPONENT(Button, Button);

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
