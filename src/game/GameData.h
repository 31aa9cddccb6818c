#pragma once
#include <cstdint>

#include "core/SingletonMine.h"
#include "game/GameStage.h"

/// What the game remembers between runs (level number and money total, in the
/// preference store) and the per-level stage and money. Stored values are read
/// into their range (a level from 1, money from 0) and sums saturate at the
/// largest 32-bit value.
class GameData : public SingletonMine<GameData> {
 public:
  GameStage _gameStage = GameStage::stage1;
  int32_t stageNumber = 1;
  static inline int32_t Level = 1;
  int32_t maxPlayersOnLevel = 0;
  int32_t currentMoney = 0;
  int32_t totalMoney = 0;

  void IncreaseLevelData();
  void DecreaseLevelData();
  void SetGameStage2();
  void SetPlayersCountOnLevel(int maxPlayers);
  /// Adds to the level's money.
  void SetCurrentMoney(int money);
  /// Banks multiplayer x the level's money (raised by the Income upgrade) into the total and stores it
  /// together with the next level number, in one write.
  void SaveMoneyToPrefs(int multiplayer);

 protected:
  void Setup() override;

 private:
  static int32_t NextLevel();
  void OnEnable() override;
};
