#pragma once
// The real game scene, headless, with real files in a temporary data
// directory, played by the autoplay bot or poked directly.
#include <SDL2/SDL.h>

#include <functional>
#include <optional>
#include <string_view>

#include "autoplay/AutoplayBot.h"
#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "enemies/Enemy.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/InputRecording.h"
#include "game/GameData.h"
#include "game/GameStateController.h"
#include "support/WorldFixture.h"

namespace testing_support {

class GameSceneFixture : public WorldFixture {
 protected:
  ~GameSceneFixture() override;

  /// Stores the level number and loads "GameScene".
  void StartAtLevel(int level);
  /// Runs frames (the bot playing) until `done` holds; false after `seconds`
  /// of unscaled time (a paused level's clock stands still).
  bool PlayUntil(const std::function<bool()>& done, double seconds = 120);
  /// Frames without the bot, as long at most.
  bool WaitUntil(const std::function<bool()>& done, double seconds = 30);
  Tallow::Game::EGameState State();
  int SceneLoads();
  void TapButton(const char* name);
  void TapButton(engine::GameObject* button);
  /// The centre of a UI element on the screen, where a finger presses it.
  engine::Vec2 Centre(const char* name);
  /// Feeds a window event (SDL_WINDOWEVENT_FOCUS_LOST, ...) through the event pump, as the window does.
  void SendWindowEvent(Uint8 change);

  /// Plays a recording into the game scene as `throng --replay` does: stores
  /// its header's level and money, seeds the random generator, takes its
  /// screen size, loads its scene and feeds its input in from the load on,
  /// with the live input ignored. A text that is not a valid recording fails the test.
  void StartReplay(std::string_view text);
  void StartReplay(engine::InputRecording recording);
  /// Runs frames until the replay's frame `frame` is the next to run (its
  /// changes not yet seen), or until its end when that comes first.
  void ReplayUntil(uint64_t frame);
  void ReplayToEnd() { ReplayUntil(replay->end); }
  /// The replay's frames run so far.
  uint64_t ReplayFrame();

  Crew* TheCrew() { return World().FindObjectOfType<Crew>(); }
  GameData* Data() { return World().FindObjectOfType<GameData>(); }

  std::unique_ptr<AutoplayBot> bot;
  std::optional<engine::InputRecording> replay;
  engine::EventPump windowEvents;
};

}  // namespace testing_support
