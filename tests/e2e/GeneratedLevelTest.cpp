/*
 * Plays generated level texts in the real game scene, so lane pieces, gate choices and the arena's
 * sleeping enemies are judged by what happens in play. Plays with the bot go through BotWinsLevel,
 * which offers the text as level 14, starts it and polls the state until the level is won or lost.
 * Tests look in through `started`, called once at the start, and `watch`, called on each poll.
 * Offered levels and the proof functions are held by the static GeneratedLevels, outside the
 * fixture's world, so they have to be cleared after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>

#include "e2e/GameSceneFixture.h"
#include "engine/render/Camera.h"
#include "game/GameData.h"
#include "game/Runtime.h"
#include "generator/GeneratedLevels.h"
#include "level/Gate.h"
#include "level/WakeOnApproach.h"

namespace {

using Tallow::Game::EGameState;

class GeneratedLevelTest : public testing_support::GameSceneFixture {
 protected:
  void TearDown() override {
    // A proof function or level text left in GeneratedLevels would carry over into the next test,
    // which expects to begin with neither.
    GeneratedLevels::SetProof(nullptr);
    GeneratedLevels::Forget();
    GameSceneFixture::TearDown();
  }
  /// Plays the first generated level (after the thirteen shipped ones) made of `chain` with the bot; true when it wins.
  bool BotWins(const LevelGenerator::Chain& chain, const std::function<void()>& started = {}) {
    return BotWinsLevel(GeneratedLevels::Generator().Build(chain, 1, 14), started);
  }
  /// Plays `level`'s text as the first generated level with the bot; true when it wins.
  bool BotWinsLevel(std::string level, const std::function<void()>& started = {}) {
    // The offer has to come before the start, so that level 14 is loaded from this text.
    GeneratedLevels::Offer(14, std::move(level));
    StartAtLevel(14);
    if (started) started();
    const bool ended = PlayUntil([&] {
      if (watch) watch();
      return State() == EGameState::GAME_RESULT_WIN || State() == EGameState::GAME_RESULT_FAILED;
    });
    // Running out of time without a result counts as not winning, the same as a lost level.
    return ended && State() == EGameState::GAME_RESULT_WIN;
  }
  // Functions put here capture a test's locals by reference, so a test sets it back to nullptr
  // before those locals go.
  std::function<void()> watch;  // looks at the game before every frame of a play
};

/// Whether any part of a character standing at `at` is inside the main camera's view.
bool InSight(const engine::Vec3& at) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return false;
  // Tests the eight corners of a box 1.2 wide, 2.2 high and 1.2 deep: for a character at z 20 they
  // lie at z 19.4 and 20.6. One corner in view is enough. The check on point.z drops points behind
  // the camera, whose x and y could still fall between 0 and 1.
  for (const float dx : {-0.6f, 0.6f}) {
    for (const float y : {0.0f, 2.2f}) {
      for (const float dz : {-0.6f, 0.6f}) {
        const engine::Vec3 point = camera->WorldToViewportPoint(at + engine::Vec3{dx, y, dz});
        if (point.z > 0 && point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1) return true;
      }
    }
  }
  return false;
}

TEST_F(GeneratedLevelTest, TheBotWinsEveryPieceBehindAnOpener) {
  const PieceCatalog& catalog = GeneratedLevels::Generator().Catalog();
  for (size_t opener = 0; opener < catalog.lane.size(); ++opener) {
    // Openers are the pieces of difficulty 1 or less; each is followed by every piece of the
    // catalog, itself included.
    if (catalog.lane[opener].difficulty > 1) continue;
    for (size_t piece = 0; piece < catalog.lane.size(); ++piece) {
      EXPECT_TRUE(BotWins({{opener, piece}, 2})) << catalog.lane[opener].file << " then " << catalog.lane[piece].file;
    }
  }
}

TEST_F(GeneratedLevelTest, TheBotTakesTheBetterGateOfEveryGateChoice) {
  const PieceCatalog& catalog = GeneratedLevels::Generator().Catalog();
  for (size_t piece = 0; piece < catalog.lane.size(); ++piece) {
    if (catalog.lane[piece].gates.empty()) continue;
    std::vector<int> changes;
    // Piece 0 leads the chain, so a gate in it would add to the count compared below.
    const bool won = BotWins(
        {{0, piece}, 2}, [&] { Gate::OnPassed().Add(this, [&](Gate*, int change) { changes.push_back(change); }); });
    // The listener writes to this round's `changes`, so it must go before the vector does.
    Gate::OnPassed().Remove(this);
    EXPECT_TRUE(won) << catalog.lane[piece].file;
    ASSERT_EQ(changes.size(), catalog.lane[piece].gates.size()) << catalog.lane[piece].file;
    for (int change : changes) EXPECT_GT(change, 0) << catalog.lane[piece].file;
  }
}

// The arena's enemies cost nothing while they sleep; the player must never see one appear.
TEST_F(GeneratedLevelTest, TheArenaSleepsOutOfSightAndIsAwakeBeforeTheBankDoor) {
  struct Case {
    const char* what;
    std::string level;
  };
  const LevelGenerator& generator = GeneratedLevels::Generator();
  std::vector<size_t> jogs;
  for (size_t piece = 0; piece < generator.Catalog().lane.size(); ++piece) {
    if (generator.Catalog().lane[piece].Jog() != 0) jogs.push_back(piece);
  }
  // The second case reads jogs[0], so an empty list has to stop the test here.
  ASSERT_FALSE(jogs.empty());
  const Case cases[] = {
      {"a lane of two pieces", generator.Build({{0, 1}, 6}, 1, 14)},
      {"a lane that jogs twice just before the door", generator.Build({{0, 3, jogs[0], jogs[0]}, 8}, 1, 40)},
      {"level 60", generator.Generate(1, 60)},
      {"level 150", generator.Generate(1, 150)}};
  for (const Case& test : cases) {
    std::vector<engine::Ref<engine::GameObject>> sleepers;
    int sleptInSight = 0, sleptThroughTheDoor = 0;
    bool throughTheDoor = false;
    watch = [&] {
      // The list is copied once, on the first poll that finds a filled one. The refs of destroyed
      // enemies turn null and are skipped below.
      if (sleepers.empty()) {
        if (auto* wake = World().FindObjectOfType<WakeOnApproach>()) sleepers = wake->sleepers;
      }
      const bool firstStage = Data() && Data()->_gameStage == GameStage::stage1;
      throughTheDoor = throughTheDoor || !firstStage;
      for (const auto& sleeper : sleepers) {
        if (!sleeper || sleeper->ActiveSelf()) continue;
        // Both counts grow by one per sleeper per poll: two sleepers in sight for three frames
        // make 6.
        sleptInSight += InSight(sleeper->GetTransform().Position()) ? 1 : 0;
        sleptThroughTheDoor += firstStage ? 0 : 1;
      }
    };
    BotWinsLevel(test.level);  // won or lost in the arena, the bot has gone through the door
    watch = nullptr;
    EXPECT_TRUE(throughTheDoor) << test.what;
    EXPECT_FALSE(sleepers.empty()) << test.what;
    EXPECT_EQ(sleptInSight, 0) << test.what << ": frames with a sleeping enemy in sight";
    EXPECT_EQ(sleptThroughTheDoor, 0) << test.what << ": frames with a sleeping enemy past the bank door";
  }
}

TEST_F(GeneratedLevelTest, TheNextGeneratedLevelIsProvenWhileTheOneBeforeIsPlayed) {
  std::mutex mutex;
  std::vector<std::pair<int, std::thread::id>> asked;
  GeneratedLevels::SetProofs(
      [&](int number, const std::vector<std::string>& texts) {
        // The proof runs on another thread, so `asked` is touched only under the mutex, here and
        // in the checks below.
        const std::lock_guard lock(mutex);
        asked.emplace_back(number, std::this_thread::get_id());
        // Verdicts follow the order of the texts. With seed 1 in front the answer is a failure and
        // then a pass, which makes seed 2 the one to keep.
        const bool passed = texts.front().find("seed 1\"") == std::string::npos;  // the second seed passes
        std::vector<GeneratedLevels::Verdict> verdicts{{passed, passed ? "fine" : "too easy"}};
        if (!passed) verdicts.push_back({true, "fine"});
        return verdicts;
      },
      2, /*besideTheGame=*/true);
  GeneratedLevels::Offer(14, GeneratedLevels::Generator().Generate(1, 14));
  StartAtLevel(14);
  Step(3);
  const GeneratedLevels::Level& next = GeneratedLevels::Get(15);
  EXPECT_EQ(next.seed, 2u);
  EXPECT_EQ(next.text, GeneratedLevels::Generator().Generate(2, 15));
  const std::lock_guard lock(mutex);
  ASSERT_EQ(asked.size(), 1u) << "level 15 proven once, while 14 was played; 14 itself was offered";
  EXPECT_EQ(asked[0].first, 15);
  EXPECT_NE(asked[0].second, std::this_thread::get_id()) << "beside the game, not on its thread";
}

}  // namespace
