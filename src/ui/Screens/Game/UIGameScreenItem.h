#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "game/EGameState.h"
#include "ui/Screens/UIBaseScreen.h"

namespace Tallow::UI::Screens::Game {

/// Binds a screen to the game states it shows in: every state change shows it
/// when the new state is listed and hides it otherwise.
class UIGameScreenItem : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& f) override { f("_screen", _screen)("_states", _states); }

 protected:
  void OnEnable() override;

 private:
  void OnGameStateChange(Tallow::Game::EGameState state);
  bool HasState(Tallow::Game::EGameState state) const;

  engine::Ref<UIBaseScreen> _screen;
  std::vector<Tallow::Game::EGameState> _states;
};

}  // namespace Tallow::UI::Screens::Game
