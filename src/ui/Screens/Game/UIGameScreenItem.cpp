#include "ui/Screens/Game/UIGameScreenItem.h"

#include "engine/object/ComponentRegistry.h"
#include "game/GameStateController.h"

THRONG_COMPONENT(Tallow::UI::Screens::Game::UIGameScreenItem, UIGameScreenItem);

namespace Tallow::UI::Screens::Game {

using Tallow::Game::EGameState;
using Tallow::Game::GameStateController;

void UIGameScreenItem::OnEnable() {
  GameStateController* controller = GameStateController::Instance();
  WhileEnabled(controller->onStateChange.Subscribe(this, &UIGameScreenItem::OnGameStateChange));
  OnGameStateChange(controller->State());
}

void UIGameScreenItem::OnGameStateChange(EGameState state) {
  if (!_screen) return;
  const EScreenState screenState = _screen->ScreenState();
  if (HasState(state)) {
    if (screenState == EScreenState::CLOSING || screenState == EScreenState::CLOSE) _screen->Show(false);
    return;
  }
  // A screen never shown or hidden yet can only be hidden by force: the first state it meets hides it.
  _screen->Hide(screenState == EScreenState::NONE);
}

bool UIGameScreenItem::HasState(EGameState state) const {
  for (EGameState listed : _states) {
    if (listed == state) return true;
  }
  return false;
}

}  // namespace Tallow::UI::Screens::Game
