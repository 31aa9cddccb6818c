/*
 * Polls the named keys and gamepad buttons in Update and passes a press to the Button on the same
 * object as a pointer click. Start logs unknown names and a missing button once; Update then skips
 * them silently.
 */
#include "engine/ui/ButtonShortcut.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

THRONG_COMPONENT(ButtonShortcut, ButtonShortcut);

void ButtonShortcut::Start() {
  const std::string owner = "ButtonShortcut on \"" + GetGameObject().Name() + "\": ";
  for (const std::string& key : keys) {
    if (!InputSystem::KeyNamed(key)) Log::Error(owner + "unknown key \"" + key + "\" in keys");
  }
  for (const std::string& button : gamepadButtons) {
    if (!InputSystem::GamepadButtonNamed(button)) {
      Log::Error(owner + "unknown gamepad button \"" + button + "\" in gamepadButtons");
    }
  }
  if (!GetComponent<Button>()) Log::Error(owner + "no Button on the object");
}

void ButtonShortcut::Update() {
  Button* button = GetComponent<Button>();
  // These checks come before any Take call, so a button that is disabled or covered does not use
  // up the press.
  if (!button || !button->IsInteractable() || !ReachableByTap()) return;
  InputSystem& input = Input::System();
  bool pressed = false;
  for (const std::string& name : keys) {
    const auto key = InputSystem::KeyNamed(name);
    // No early exit: other bound keys pressed in the same frame are taken too, and together they
    // give one click.
    if (key && input.TakeKeyDown(*key)) pressed = true;
  }
  for (const std::string& name : gamepadButtons) {
    const auto pad = InputSystem::GamepadButtonNamed(name);
    if (pad && input.TakeGamepadButtonDown(*pad)) pressed = true;
  }
  if (pressed) button->OnPointerClick(PointerEventData{});
}

bool ButtonShortcut::ReachableByTap() const {
  const auto* rect = GetComponent<RectTransform>();
  if (!rect) return false;
  const UiRect area = rect->ScreenRect();
  const Graphic* hit =
      World::Current().GetSystem<UiSystem>().Raycast({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
  for (const Transform* node = hit ? &hit->GetTransform() : nullptr; node; node = node->Parent()) {
    // Tested before the Button check below, because this object carries a Button itself and would
    // otherwise be rejected. Climbing the parents lets a hit on a child label count.
    if (&node->GetGameObject() == &GetGameObject()) return true;
    if (node->GetGameObject().GetComponent<Button>()) return false;  // another button takes that tap
  }
  return false;
}

}  // namespace engine
