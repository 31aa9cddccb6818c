#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "game/GameData.h"
#include "support/WorldFixture.h"

namespace {

class GameDataTest : public testing_support::WorldFixture {};

TEST_F(GameDataTest, FirstRunWritesTheDefaults) {
  GameData* data = GameData::Instance();
  EXPECT_EQ(GameData::Level, 1);
  EXPECT_EQ(data->totalMoney, 0);
  EXPECT_EQ(engine::Prefs::GetInt("Level", -1), 1);
  EXPECT_EQ(engine::Prefs::GetInt("Money", -1), 0);
  engine::PreferenceStore reopened(DataDir() / "prefs.json");
  EXPECT_TRUE(reopened.HasKey("Level"));
  EXPECT_TRUE(reopened.HasKey("Money"));
}

TEST_F(GameDataTest, StoredValuesAreTakenAsTheyAre) {
  engine::Prefs::SetInt("Level", 0);
  engine::Prefs::SetInt("Money", 100);
  GameData* data = GameData::Instance();
  EXPECT_EQ(GameData::Level, 0);
  EXPECT_EQ(data->totalMoney, 100);
  data->DecreaseLevelData();
  EXPECT_EQ(engine::Prefs::GetInt("Level"), -1);  // no lower bound
  data->IncreaseLevelData();
  data->IncreaseLevelData();
  EXPECT_EQ(engine::Prefs::GetInt("Level"), 1);
}

TEST_F(GameDataTest, MoneyIsAddedAndBankedWithoutResettingTheLevelMoney) {
  engine::Prefs::SetInt("Money", 100);
  GameData* data = GameData::Instance();
  data->SetCurrentMoney(5);
  data->SetCurrentMoney(25);
  EXPECT_EQ(data->currentMoney, 30);
  data->SaveMoneyToPrefs(1);
  EXPECT_EQ(engine::Prefs::GetInt("Money"), 130);
  EXPECT_EQ(data->currentMoney, 30);
  data->SaveMoneyToPrefs(1);
  EXPECT_EQ(engine::Prefs::GetInt("Money"), 160);
}

TEST_F(GameDataTest, ASceneReloadStartsAtTheFirstStage) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
  Step();
  GameData::Instance()->SetGameStage2();
  GameData::Instance()->SetCurrentMoney(8);
  EXPECT_EQ(GameData::Instance()->stageNumber, 2);
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
  Step();
  EXPECT_EQ(GameData::Instance()->_gameStage, GameStage::stage1);
  EXPECT_EQ(GameData::Instance()->stageNumber, 1);
  EXPECT_EQ(GameData::Instance()->currentMoney, 0);
}

TEST_F(GameDataTest, ACorruptSaveDoesNotStopTheGame) {
  {
    std::ofstream(DataDir() / "prefs.json") << "{\"Level\": ";
  }
  engine::PreferenceStore::UseFile(DataDir() / "prefs.json");
  GameData* data = GameData::Instance();
  EXPECT_EQ(GameData::Level, 1);
  EXPECT_EQ(data->totalMoney, 0);
  EXPECT_FALSE(engine::PreferenceStore::Shared().SetAside().empty());
  EXPECT_EQ(engine::PreferenceStore(DataDir() / "prefs.json").GetInt("Level"), 1);
}

}  // namespace
