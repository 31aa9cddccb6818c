/*
 * Drives the menu by changing the game state: the start button sets GAME_ACTIVE, and
 * UIGameScreenItem components react to that change by showing or hiding their screens. The shop is
 * opened directly instead, with no change of state.
 */
#include "ui/Screens/Game/Menu/UIGameMenuScreen.h"

#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Haptics.h"
#include "game/GameData.h"
#include "game/GameSounds.h"
#include "game/GameStateController.h"
#include "ui/Screens/Shop/UIShopScreen.h"

THRONG_COMPONENT(Tallow::UI::Screens::Game::Menu::UIGameMenuScreen, UIGameMenuScreen);

namespace Tallow::UI::Screens::Game::Menu {

void UIGameMenuScreen::Start() {
  if (_startButton) _startButton->onClick.Add(this, &UIGameMenuScreen::OnContinueButtonClick);
  if (_shopButton) _shopButton->onClick.Add(this, &UIGameMenuScreen::OnShopButtonClick);
}

void UIGameMenuScreen::OnBeforeShow() {
  SetInfo();
  UIBasePopupScreen::OnBeforeShow();
}

void UIGameMenuScreen::OnContinueButtonClick() {
  GameSounds::PlayFlat(GameSound::ButtonTap);
  // Spelled out from Tallow, because a bare Game here would name the enclosing Screens::Game
  // namespace.
  Tallow::Game::GameStateController::Instance()->SetState(Tallow::Game::EGameState::GAME_ACTIVE, false);
}

void UIGameMenuScreen::OnShopButtonClick() {
  engine::Haptics::Play(engine::ImpactKind::Light);
  // Animated but not forced, so the shop's CanOpen() can still refuse.
  if (auto* shop = engine::FindObjectOfType<Shop::UIShopScreen>()) shop->Show(true, false);
}

void UIGameMenuScreen::SetInfo() {
  if (_missionNumberText) _missionNumberText->SetText(std::to_string(GameData::Level));
}

}  // namespace Tallow::UI::Screens::Game::Menu
