/*
 * Writes the stored money total into the top bar's label once, at start, and skips a label that is
 * not set.
 */
#include "ui/Screens/Game/UIGameTopScreen.h"

#include <string>

#include "engine/object/ComponentRegistry.h"
#include "game/GameData.h"

THRONG_COMPONENT(Tallow::UI::Screens::Game::UIGameTopScreen, UIGameTopScreen);

namespace Tallow::UI::Screens::Game {

void UIGameTopScreen::Start() {
  if (_moneyText) _moneyText->SetText(std::to_string(GameData::Instance()->totalMoney));
}

}  // namespace Tallow::UI::Screens::Game
