#include "game/GameData.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/LevelTeamEvents.h"
#include "game/MoneyUpgrade.h"

THRONG_COMPONENT(GameData, GameData);

namespace {
constexpr const char* kLevelKey = "Level";
constexpr const char* kMoneyKey = "Money";
constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();

int32_t Saturate(int64_t value, int64_t low) { return static_cast<int32_t>(std::clamp(value, low, kLargest)); }

/// The stored value, read as 64 bits and brought into [low, largest]; `rewrite`
/// is set when it was missing or out of range, so the repaired value is stored.
int32_t ReadStored(const char* key, int32_t low, int32_t missing, bool& rewrite) {
  const std::optional<int64_t> stored = engine::Prefs::GetInt64(key);
  if (!stored) {
    rewrite = true;
    return missing;
  }
  const int32_t value = Saturate(*stored, low);
  if (value != *stored) {
    engine::Log::Warning("preferences " + engine::PreferenceStore::Shared().File().string() + ": stored \"" + key +
                         "\" " + std::to_string(*stored) + " is out of range; read as " + std::to_string(value));
    rewrite = true;
  }
  return value;
}
}  // namespace

void GameData::Setup() {
  bool rewrite = false;
  Level = ReadStored(kLevelKey, 1, 1, rewrite);
  _gameStage = GameStage::stage1;
  stageNumber = 1;
  totalMoney = ReadStored(kMoneyKey, 0, 0, rewrite);
  currentMoney = 0;
  if (rewrite) engine::Prefs::SetInts({{kLevelKey, Level}, {kMoneyKey, totalMoney}});
}

// The player team manager reports the level's character count once, at its set-up.
void GameData::OnEnable() {
  WhileEnabled(LevelTeamEvents::OnSetPlayersCount().Subscribe(this, &GameData::SetPlayersCountOnLevel));
}
int32_t GameData::NextLevel() { return Saturate(int64_t{Level} + 1, 1); }

void GameData::IncreaseLevelData() {
  Level = NextLevel();
  engine::Prefs::SetInt(kLevelKey, Level);
}

// Level numbers start at 1; going below would store what the next start refuses.
void GameData::DecreaseLevelData() {
  Level = Saturate(int64_t{Level} - 1, 1);
  engine::Prefs::SetInt(kLevelKey, Level);
}

void GameData::SetGameStage2() {
  _gameStage = GameStage::stage2;
  stageNumber = 2;
}

void GameData::SetPlayersCountOnLevel(int maxPlayers) { maxPlayersOnLevel = maxPlayers; }

void GameData::SetCurrentMoney(int money) { currentMoney = Saturate(int64_t{currentMoney} + money, 0); }

// Only a win banks, and the win's next level goes into the same write: a kill
// before the next level loads cannot bank the same money again.
void GameData::SaveMoneyToPrefs(int multiplayer) {
  totalMoney = Saturate(int64_t{totalMoney} + int64_t{multiplayer} * MoneyUpgrade::Banked(currentMoney), 0);
  engine::Prefs::SetInts({{kLevelKey, NextLevel()}, {kMoneyKey, totalMoney}});
}
