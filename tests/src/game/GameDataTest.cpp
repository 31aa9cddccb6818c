/*
 * Covers how level number and money are read from the preference file, kept in range, changed and
 * written back. GameData reads the store when its component is created, so a test puts its values
 * there first and then creates the component, directly or through Instance. Level is static and
 * shared, whereas the money fields belong to the component. Results are checked both in memory and
 * in the store, in some tests by opening the file anew.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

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
  // A second store on the same path reads what is on disk, which shows that the defaults were
  // written out and not just held in memory.
  engine::PreferenceStore reopened(DataDir() / "prefs.json");
  EXPECT_TRUE(reopened.HasKey("Level"));
  EXPECT_TRUE(reopened.HasKey("Money"));
}

// Levels are held between 1 and the largest 32-bit integer, money between 0 and that same maximum.
// For example, a stored level of 2147483648 is one too large and becomes 2147483647, while -5
// becomes 1. Values of the wrong type, such as "seven" or [30], fall back to 1 and 0.
TEST_F(GameDataTest, StoredValuesAreReadIntoTheirRange) {
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* stored;
    int level, money;
  } cases[] = {
      {R"({"Level": 7, "Money": 30})", 7, 30},
      {R"({"Level": 0, "Money": 100})", 1, 100},
      {R"({"Level": -5, "Money": -20})", 1, 0},
      {R"({"Level": -9223372036854775808, "Money": -1})", 1, 0},
      {R"({"Level": 2147483648, "Money": 9223372036854775807})", kMax, kMax},
      {R"({"Level": 2147483647, "Money": 2147483647})", kMax, kMax},
      {R"({"Level": "seven", "Money": [30], "Theme": "dark"})", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The temporary stream closes at the end of this statement, so the text is complete on disk
    // before UseFile reads it.
    std::ofstream(DataDir() / "prefs.json") << c.stored;
    engine::PreferenceStore::UseFile(DataDir() / "prefs.json");
    testing::internal::CaptureStderr();
    GameData* data = Create("GameData")->AddComponent<GameData>();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GameData::Level, c.level);
    EXPECT_EQ(data->totalMoney, c.money);
    const nlohmann::json original = nlohmann::json::parse(c.stored);
    // A warning is expected exactly when a stored value differs from the one used. Level 0 with
    // money 100 must warn because the level is changed; 7 and 30 must stay silent.
    EXPECT_EQ(warnings.empty(), original["Level"] == c.level && original["Money"] == c.money) << warnings;
    nlohmann::json expected = original;
    expected["Level"] = c.level;
    expected["Money"] = c.money;
    std::ifstream in(DataDir() / "prefs.json");
    EXPECT_EQ(nlohmann::json::parse(in), expected) << "the repaired values are stored, every other key kept";
    // Removes the component so that the next case creates a new one, which reads the next file.
    World().DestroyImmediate(&data->GetGameObject());
  }
}

// Additions saturate instead of overflowing: 25 on top of the maximum changes nothing, and banking
// onto a total just 10 below the maximum stops there.
TEST_F(GameDataTest, LevelAndMoneyStopAtTheirEnds) {
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  engine::Prefs::SetInt("Level", kMax);
  engine::Prefs::SetInt("Money", kMax - 10);
  GameData* data = GameData::Instance();
  data->SetCurrentMoney(kMax);
  data->SetCurrentMoney(25);
  EXPECT_EQ(data->currentMoney, kMax);
  data->SaveMoneyToPrefs(1);
  EXPECT_EQ(engine::Prefs::GetInt("Money"), kMax);
  data->IncreaseLevelData();
  EXPECT_EQ(GameData::Level, kMax);
  EXPECT_EQ(engine::Prefs::GetInt("Level"), kMax);

  engine::Prefs::SetInt("Level", 2);
  engine::Prefs::SetInt("Money", 100);
  World().DestroyImmediate(&data->GetGameObject());
  // A new component is needed here, since the preferences set above are read at creation.
  data = Create("GameData")->AddComponent<GameData>();
  data->DecreaseLevelData();
  data->DecreaseLevelData();
  EXPECT_EQ(GameData::Level, 1) << "level numbers start at 1";
  EXPECT_EQ(engine::Prefs::GetInt("Level"), 1);
  data->IncreaseLevelData();
  EXPECT_EQ(engine::Prefs::GetInt("Level"), 2);
}

// Despite its name, SetCurrentMoney adds: 5 and 25 give 30. Banking leaves that 30 in place, so a
// second call banks it again, taking the store from 100 to 130 and then 160.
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

// Stage and level money live with the scene's GameData, so loading the scene again brings back
// stage 1 and zero money.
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
  { std::ofstream(DataDir() / "prefs.json") << "{\"Level\": "; }
  // The file ends in the middle of an object and can't be parsed. The store records a set-aside
  // path, and the defaults are then written to a readable file under the usual name.
  engine::PreferenceStore::UseFile(DataDir() / "prefs.json");
  GameData* data = GameData::Instance();
  EXPECT_EQ(GameData::Level, 1);
  EXPECT_EQ(data->totalMoney, 0);
  EXPECT_FALSE(engine::PreferenceStore::Shared().SetAside().empty());
  EXPECT_EQ(engine::PreferenceStore(DataDir() / "prefs.json").GetInt("Level"), 1);
}

}  // namespace
