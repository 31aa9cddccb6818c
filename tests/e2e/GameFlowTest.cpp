/*
 * Plays levels in the real game scene, mostly with the bot, and checks that the progress on disk
 * agrees with what the running game holds. A typical test puts values into the preferences, loads
 * the scene with StartAtLevel, runs frames until a state is reached and then reads the stored
 * file. Money has to be set before the scene loads, because GameData takes its total from the
 * store then. A reload brings a new GameData, so currentMoney is read before it, and a grown
 * SceneLoads() count tells that the result screen has been left.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "e2e/GameSceneFixture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/Runtime.h"
#include "level/BankDoor.h"

namespace {

using Tallow::Game::EGameState;

class GameFlowTest : public testing_support::GameSceneFixture {
 protected:
  /// What is on disk now.
  int Stored(const char* key) { return engine::PreferenceStore(DataDir() / "prefs.json").GetInt(key, -1); }
  // A missing menu or label gives a text that equals no mission number, so the comparison fails
  // with a readable message instead of a null access.
  std::string MenuMission() {
    engine::GameObject* menu = World().Find("MenuScreen");
    engine::Transform* label = menu ? menu->GetTransform().Find("Content/Mission/Number") : nullptr;
    return label ? label->GetGameObject().GetComponent<engine::Text>()->GetText() : std::string("no mission label");
  }
};

TEST_F(GameFlowTest, WinningTheFirstLevelStoresTheNextAndTheMoney) {
  StartAtLevel(1);
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; }));
  // Taken at the win, while the level's own GameData still exists; after the reload Data() finds
  // the new scene's.
  const int collected = Data()->currentMoney;
  EXPECT_GT(collected, 0);
  const int loads = SceneLoads();
  ASSERT_TRUE(PlayUntil([&] { return SceneLoads() > loads; }, 20));
  EXPECT_EQ(Stored("Level"), 2);
  EXPECT_EQ(Stored("Money"), collected);
  Step();
  EXPECT_EQ(GameData::Level, 2);
  EXPECT_EQ(State(), EGameState::MAIN_MENU);
}

// Both values start at 2147483647, where one more level or coin would overflow an int. They have
// to stay at that limit on disk, in memory and on the menu.
TEST_F(GameFlowTest, ProgressStoredAtTheLargestValuesPlaysAndWinsWithoutWrapping) {
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  engine::Prefs::SetInt("Money", kMax);
  StartAtLevel(kMax);
  EXPECT_EQ(MenuMission(), std::to_string(kMax));
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; }));
  // Without collected money the total would stay at the limit for lack of anything to add, and the
  // test would prove nothing.
  EXPECT_GT(Data()->currentMoney, 0);
  const int loads = SceneLoads();
  ASSERT_TRUE(PlayUntil([&] { return SceneLoads() > loads; }, 20));
  EXPECT_EQ(Stored("Level"), kMax);
  EXPECT_EQ(Stored("Money"), kMax);
  Step();
  EXPECT_EQ(GameData::Level, kMax);
  EXPECT_EQ(Data()->totalMoney, kMax);
  EXPECT_EQ(MenuMission(), std::to_string(kMax));
}

TEST_F(GameFlowTest, AStoredLevelBelowOnePlaysTheFirstMission) {
  // Zero and a negative number both become level 1, which is levelId 0, and the debt of 40 becomes
  // 0. The corrected values are already on disk after loading, before anything is won.
  for (int stored : {0, -5}) {
    SCOPED_TRACE(stored);
    engine::Prefs::SetInt("Money", -40);
    StartAtLevel(stored);
    EXPECT_EQ(MenuMission(), "1");
    EXPECT_EQ(World().FindObjectOfType<Runtime>()->levelId, 0);
    EXPECT_EQ(Data()->totalMoney, 0);
    EXPECT_EQ(Stored("Level"), 1);
    EXPECT_EQ(Stored("Money"), 0);
  }
}

TEST_F(GameFlowTest, AKillDuringTheCoinFlightFindsTheWinBankedOnceWithTheNextLevel) {
  engine::Prefs::SetInt("Money", 40);
  StartAtLevel(3);
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; }));
  const int collected = Data()->currentMoney;
  ASSERT_GT(collected, 0);
  StepSeconds(3.5);  // the screen fades in and its buttons pop up
  const int loads = SceneLoads();
  TapButton("CollectButton");
  ASSERT_EQ(SceneLoads(), loads) << "the coins are still flying";
  // The running level keeps its number while the store is already one ahead, so memory and disk
  // differ here by design.
  EXPECT_EQ(GameData::Level, 3);
  // What a game started after a kill here finds: the money and the next level, or neither.
  EXPECT_EQ(Stored("Level"), 4);
  EXPECT_EQ(Stored("Money"), 40 + collected);

  // Opening the file again makes the next load depend on what reached the disk, as in a new
  // process, not on values the old store held in memory.
  engine::PreferenceStore::UseFile(DataDir() / "prefs.json");
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
  Step(2);
  EXPECT_EQ(GameData::Level, 4);
  // The win counts once: a total of 40 plus twice the collected money would mean the restart
  // banked it again.
  EXPECT_EQ(Data()->totalMoney, 40 + collected);
}

TEST_F(GameFlowTest, ProgressBesideANewerVersionsSettingsIsKeptAndSoAreTheSettings) {
  // The extra keys include an array with a nested object and a null, so keeping only simple values
  // would not pass the whole-document comparison at the end.
  const nlohmann::json stored = {
      {"Level", 3}, {"Money", 70}, {"Theme", "dark"}, {"Unlocked", {1, 2, {{"x", nullptr}}}}};
  std::ofstream(DataDir() / "prefs.json") << stored.dump();
  engine::PreferenceStore::UseFile(DataDir() / "prefs.json");
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
  // StartAtLevel would store a level itself and touch the prepared file, so the scene is loaded
  // directly and the bot is created here.
  bot = std::make_unique<AutoplayBot>(World());
  Step();
  EXPECT_TRUE(engine::PreferenceStore::Shared().SetAside().empty());
  EXPECT_EQ(MenuMission(), "3");
  EXPECT_EQ(Data()->totalMoney, 70);
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; }));
  const int collected = Data()->currentMoney;
  const int loads = SceneLoads();
  ASSERT_TRUE(PlayUntil([&] { return SceneLoads() > loads; }, 20));
  std::ifstream in(DataDir() / "prefs.json");
  nlohmann::json expected = stored;
  expected["Level"] = 4;
  expected["Money"] = 70 + collected;
  EXPECT_EQ(nlohmann::json::parse(in), expected);
}

TEST_F(GameFlowTest, FailingKeepsTheLevelAndTheTotal) {
  engine::Prefs::SetInt("Money", 40);
  StartAtLevel(1);
  // Waits until some money has been collected, so that an unchanged total of 40 shows the failed
  // level's money was dropped.
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && Data()->currentMoney > 0; }));
  // The whole team walks into a trap.
  for (const auto& member : std::vector<engine::Ref<Player>>(TheCrew()->currentPlayers)) {
    // The loop goes over a copy of the team, since a trap death can take members out of
    // currentPlayers while it runs.
    member->playerCollider->OnCollideTrap.Invoke();
  }
  ASSERT_TRUE(WaitUntil([&] { return State() == EGameState::GAME_RESULT_FAILED; }));
  const int loads = SceneLoads();
  ASSERT_TRUE(PlayUntil([&] { return SceneLoads() > loads; }, 20));
  EXPECT_EQ(Stored("Level"), 1);
  EXPECT_EQ(Stored("Money"), 40);
}

TEST_F(GameFlowTest, RestartingFromPauseKeepsTheTotal) {
  engine::Prefs::SetInt("Money", 25);
  StartAtLevel(2);
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && Data()->currentMoney > 0; }));
  TapButton("PauseButton");
  // WaitUntil leaves the bot out, so only the test's own taps act on the pause screen. Its limit
  // counts unscaled time and still runs out if the paused level never gets there.
  ASSERT_TRUE(WaitUntil([&] { return State() == EGameState::GAME_PAUSE; }, 2));
  const int loads = SceneLoads();
  ASSERT_TRUE(WaitUntil([&] { return World().Find("MainMenuButton") != nullptr; }, 5));
  Step(80);  // the buttons pop in
  TapButton("MainMenuButton");
  ASSERT_TRUE(WaitUntil([&] { return SceneLoads() > loads; }, 5));
  EXPECT_EQ(Stored("Level"), 2);
  EXPECT_EQ(Stored("Money"), 25);
}

TEST_F(GameFlowTest, PastTheShippedLevelsTheGeneratedOnesPlay) {
  StartAtLevel(40);
  Step();
  Runtime* runtime = World().FindObjectOfType<Runtime>();
  ASSERT_NE(runtime, nullptr);
  // levelId counts from zero, so stored level 40 is entry 39; the object looked up next is named
  // after the generated level.
  EXPECT_EQ(runtime->levelId, 39);
  EXPECT_NE(World().Find("Level 40: 6 pieces, seed 1"), nullptr);
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; }));
  const int loads = SceneLoads();
  ASSERT_TRUE(PlayUntil([&] { return SceneLoads() > loads; }, 20));
  EXPECT_EQ(Stored("Level"), 41);
}

TEST_F(GameFlowTest, ALevelNumberBeyondTheListPlaysAListedLevel) {
  // Level 1001 would be entry 1000, one past the last valid index of 999. Which listed level
  // replaces it is left open; it only has to be in range, have a crew and be winnable.
  StartAtLevel(1001);
  Step();
  Runtime* runtime = World().FindObjectOfType<Runtime>();
  ASSERT_NE(runtime, nullptr);
  EXPECT_GE(runtime->levelId, 0);
  EXPECT_LT(runtime->levelId, 1000);
  EXPECT_NE(TheCrew(), nullptr);
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; }));
}

TEST_F(GameFlowTest, DyingInATrapShrinksTheTeamCounter) {
  StartAtLevel(1);
  ASSERT_TRUE(PlayUntil([&] { return World().Find("TouchArea") != nullptr; }));
  // Finds the label anew on each call and gives an empty text when there is none, which matches no
  // count.
  auto counter = [&] {
    engine::GameObject* label = World().Find("Current");
    return label ? label->GetComponent<engine::Text>()->GetText() : std::string();
  };
  const size_t before = TheCrew()->currentPlayers.size();
  EXPECT_EQ(counter(), std::to_string(before));
  TheCrew()->currentPlayers.front()->playerCollider->OnCollideTrap.Invoke();
  Step();
  EXPECT_EQ(counter(), std::to_string(before - 1));
}

TEST_F(GameFlowTest, TheSecondStagePairsAndFinishes) {
  StartAtLevel(1);
  ASSERT_TRUE(PlayUntil([&] { return Data() && Data()->_gameStage == GameStage::stage2; }));
  Crew* crew = TheCrew();
  ASSERT_FALSE(crew->enemyOnSecondStage.empty());
  for (const auto& member : crew->currentPlayers) {
    ASSERT_TRUE(member);
    EXPECT_TRUE(member->targetMove) << "every member is dealt an enemy";
  }
  // The door's count has to equal the team's size as the second stage begins, before its fights
  // change the team.
  EXPECT_EQ(BankDoor::Instance()->standardMain, static_cast<int>(crew->currentPlayers.size()));
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; }));
  EXPECT_TRUE(crew->enemyOnSecondStage.empty());
}

TEST_F(GameFlowTest, AnalyticsRecordTheLevelStartAndCompletion) {
  StartAtLevel(1);
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; }));
  // The log is read after the reload, which leaves the next level at its menu. Exactly two events
  // are expected, so a second level_start from merely loading that level would fail the test.
  const int loads = SceneLoads();
  ASSERT_TRUE(PlayUntil([&] { return SceneLoads() > loads; }, 20));
  std::ifstream in(DataDir() / "analytics" / "social_events.jsonl");
  std::vector<std::string> events;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json entry = nlohmann::json::parse(line);
    // Lines with a "header" key describe the log and carry no event, so they are skipped.
    if (!entry.contains("header")) events.push_back(entry["event"]);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"level_start", "level_complete"}));
}

}  // namespace
