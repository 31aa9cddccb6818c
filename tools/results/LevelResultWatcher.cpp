/*
 * Polls the game state and turns it into one result per scene load. A new load count resets the
 * per-level state, the first active frame starts the clock, and the first win or failure frame
 * stores the result. Observe has to run throughout a level, because the largest team is known only
 * from the frames it saw.
 */
#include "results/LevelResultWatcher.h"

#include <algorithm>
#include <cstdio>

#include "crowd/Crew.h"
#include "engine/scene/SceneManager.h"
#include "game/GameData.h"
#include "game/GameStateController.h"

using Tallow::Game::EGameState;

std::string LevelResultWatcher::Describe(const LevelResult& result) {
  char line[192];
  std::snprintf(line, sizeof line, "level %d: %s, team %d/%d, money %d, %.1f s, largest team %d", result.level,
                result.won ? "won" : "failed", result.team, result.teamMax, result.money, result.seconds,
                result.largestTeam);
  return line;
}

std::string LevelResultWatcher::DescribeStuck() {
  char line[80];
  std::snprintf(line, sizeof line, "level %d: failed, stuck for %.0f s", GameData::Level, kLevelTimeLimit);
  return line;
}

int LevelResultWatcher::Won() const {
  int won = 0;
  for (const LevelResult& result : results_) won += result.won ? 1 : 0;
  return won;
}

bool LevelResultWatcher::Observe() {
  auto* scenes = world_.FindSystem<engine::SceneSystem>();
  // The count starts at -1, so the first look at a loaded scene also resets. This comes before the
  // controller check, so a reload is noticed even while there is no controller.
  if (scenes && scenes->LoadCount() != sceneLoads_) {
    // Each load of the game scene plays one level from its main menu.
    sceneLoads_ = scenes->LoadCount();
    started_ = ended_ = false;
    largestTeam_ = 0;
  }
  const auto* controller = world_.FindObjectOfType<Tallow::Game::GameStateController>();
  if (!controller) return false;
  const EGameState state = controller->State();
  if (state == EGameState::GAME_ACTIVE && !started_) {
    started_ = true;
    levelStart_ = world_.Clock().time;
  }
  const Crew* crew = world_.FindObjectOfType<Crew>();
  // Runs before the result is stored, so the final frame still counts: teams of 12, 30 and 18 give
  // a largest team of 30 and a final team of 18.
  if (started_ && !ended_ && crew) largestTeam_ = std::max(largestTeam_, static_cast<int>(crew->currentPlayers.size()));
  // The result state can last many frames; `ended_` keeps it from being noted again before the
  // next load.
  if ((state != EGameState::GAME_RESULT_WIN && state != EGameState::GAME_RESULT_FAILED) || ended_) return false;
  ended_ = true;
  const GameData* data = world_.FindObjectOfType<GameData>();
  LevelResult result;
  result.level = GameData::Level;
  result.won = state == EGameState::GAME_RESULT_WIN;
  result.team = crew ? static_cast<int>(crew->currentPlayers.size()) : 0;
  result.teamMax = data ? data->maxPlayersOnLevel : 0;
  result.money = data ? data->currentMoney : 0;
  result.seconds = world_.Clock().time - levelStart_;
  result.largestTeam = largestTeam_;
  results_.push_back(result);
  return true;
}
