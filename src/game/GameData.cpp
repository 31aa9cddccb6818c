#include "game/GameData.h"

#include "crowd/Crew.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/PreferenceStore.h"

THRONG_COMPONENT(GameData, GameData);

namespace {
constexpr const char* kLevelKey = "Level";
constexpr const char* kMoneyKey = "Money";
}  // namespace

void GameData::Setup() {
  if (engine::Prefs::HasKey(kLevelKey)) {
    Level = engine::Prefs::GetInt(kLevelKey);
  } else {
    Level = 1;
    engine::Prefs::SetInt(kLevelKey, 1);
  }
  _gameStage = GameStage::stage1;
  stageNumber = 1;
  if (engine::Prefs::HasKey(kMoneyKey)) {
    totalMoney = engine::Prefs::GetInt(kMoneyKey);
  } else {
    totalMoney = 0;
    engine::Prefs::SetInt(kMoneyKey, 0);
  }
  currentMoney = 0;
}

// The player team manager reports the level's character count once, at its set-up.
void GameData::OnEnable() { Crew::OnSetPlayersCount().Add(this, &GameData::SetPlayersCountOnLevel); }
void GameData::OnDisable() { Crew::OnSetPlayersCount().Remove(this, &GameData::SetPlayersCountOnLevel); }

void GameData::IncreaseLevelData() {
  ++Level;
  engine::Prefs::SetInt(kLevelKey, Level);
}

void GameData::DecreaseLevelData() {
  --Level;
  engine::Prefs::SetInt(kLevelKey, Level);
}

void GameData::SetGameStage2() {
  _gameStage = GameStage::stage2;
  stageNumber = 2;
}

void GameData::SetPlayersCountOnLevel(int maxPlayers) { maxPlayersOnLevel = maxPlayers; }

void GameData::SetCurrentMoney(int money) { currentMoney += money; }

void GameData::SaveMoneyToPrefs(int multiplayer) {
  totalMoney += multiplayer * currentMoney;
  engine::Prefs::SetInt(kMoneyKey, totalMoney);
}
