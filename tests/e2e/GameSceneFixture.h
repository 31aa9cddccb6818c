#pragma once
// The real game scene, headless, with real files in a temporary data
// directory, played by the autoplay bot or poked directly.
#include <functional>

#include "autoplay/AutoplayBot.h"
#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "enemies/Enemy.h"
#include "game/GameData.h"
#include "game/GameStateController.h"
#include "support/WorldFixture.h"

namespace testing_support {

class GameSceneFixture : public WorldFixture {
 protected:
  /// Stores the level number and loads "GameScene".
  void StartAtLevel(int level);
  /// Runs frames (the bot playing) until `done` holds; false after `seconds` of game time.
  bool PlayUntil(const std::function<bool()>& done, double seconds = 120);
  /// Frames without the bot.
  bool WaitUntil(const std::function<bool()>& done, double seconds = 30);
  Tallow::Game::EGameState State();
  int SceneLoads();
  void TapButton(const char* name);
  void TapButton(engine::GameObject* button);
  Crew* TheCrew() { return World().FindObjectOfType<Crew>(); }
  GameData* Data() { return World().FindObjectOfType<GameData>(); }

  std::unique_ptr<AutoplayBot> bot;
};

}  // namespace testing_support
