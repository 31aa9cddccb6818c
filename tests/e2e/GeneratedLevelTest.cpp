#include <gtest/gtest.h>

#include <functional>

#include "e2e/GameSceneFixture.h"
#include "game/Runtime.h"
#include "generator/GeneratedLevels.h"
#include "level/Gate.h"

namespace {

using Tallow::Game::EGameState;

class GeneratedLevelTest : public testing_support::GameSceneFixture {
 protected:
  void TearDown() override {
    GeneratedLevels::Forget();
    GameSceneFixture::TearDown();
  }
  /// Plays the first generated level (after the thirteen shipped ones) made of `chain` with the bot; true when it wins.
  bool BotWins(const LevelGenerator::Chain& chain, const std::function<void()>& started = {}) {
    const LevelGenerator& generator = GeneratedLevels::Generator();
    GeneratedLevels::Offer(14, generator.Build(chain, 1, 14));
    StartAtLevel(14);
    if (started) started();
    const bool ended =
        PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN || State() == EGameState::GAME_RESULT_FAILED; });
    return ended && State() == EGameState::GAME_RESULT_WIN;
  }
};

TEST_F(GeneratedLevelTest, TheBotWinsEveryPieceBehindAnOpener) {
  const PieceCatalog& catalog = GeneratedLevels::Generator().Catalog();
  for (size_t opener = 0; opener < catalog.lane.size(); ++opener) {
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
    const bool won = BotWins(
        {{0, piece}, 2}, [&] { Gate::OnPassed().Add(this, [&](Gate*, int change) { changes.push_back(change); }); });
    Gate::OnPassed().Remove(this);
    EXPECT_TRUE(won) << catalog.lane[piece].file;
    ASSERT_EQ(changes.size(), catalog.lane[piece].gates.size()) << catalog.lane[piece].file;
    for (int change : changes) EXPECT_GT(change, 0) << catalog.lane[piece].file;
  }
}

}  // namespace
