/*
 * Checks how a generated level is picked: seeds are tried in order until one passes its proof, the
 * passing level is kept, and a number for which no seed passes is refused with a LoadError.
 * Stand-alone proofs replace the real one and judge a level by the seed written in its text, so
 * each test decides which seed wins. The proof, the assets root and the log sinks are shared by
 * the whole process, so the fixture sets them up before a test and takes the proof and its sink
 * away afterwards.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"
#include "generator/GeneratedLevels.h"

namespace {

class GeneratedLevelsTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Assets::SetRoot(THRONG_ASSETS_DIR);
    // The sink writes into this fixture, so it must be removed by its id before the fixture goes.
    sink_ = engine::Log::AddDiagnosticSink(
        [this](engine::Log::Level, std::string_view line) { log_ += std::string(line) + "\n"; });
  }
  void TearDown() override {
    engine::Log::RemoveDiagnosticSink(sink_);
    GeneratedLevels::SetProof(nullptr);
  }
  /// A proof that passes from `firstPassing` on and, as the real one does, offers what it judges.
  void PassFromSeed(uint64_t firstPassing) {
    GeneratedLevels::SetProof([this, firstPassing](int number, const std::string& text) {
      GeneratedLevels::Offer(number, text);
      judged_.push_back(text);
      bool passed = true;
      for (uint64_t seed = 1; seed < firstPassing; ++seed) {
        // The closing quote belongs to the search: without it, seed 1 would also be found in the
        // text of seeds 10, 11 and 12.
        passed = passed && text.find("seed " + std::to_string(seed) + "\"") == std::string::npos;
      }
      return GeneratedLevels::Verdict{passed, passed ? "fine" : "too easy"};
    });
  }
  int sink_ = 0;
  std::string log_;
  std::vector<std::string> judged_;
};

TEST_F(GeneratedLevelsTest, AFailingLevelIsMadeAgainFromTheNextSeedAndTheCountsLogged) {
  PassFromSeed(3);
  const GeneratedLevels::Level& level = GeneratedLevels::Get(20);
  EXPECT_EQ(level.seed, 3u);
  // Seeds 1 and 2 fail and seed 3 passes, so the level was made again twice.
  EXPECT_EQ(level.regenerations, 2);
  EXPECT_EQ(level.text, GeneratedLevels::Generator().Generate(3, 20));
  ASSERT_EQ(judged_.size(), 3u);
  EXPECT_EQ(judged_[0], GeneratedLevels::Generator().Generate(1, 20));
  EXPECT_EQ(judged_[1], GeneratedLevels::Generator().Generate(2, 20));
  EXPECT_NE(log_.find("generated level 20: seed 1 fails its proof (too easy), made again from the next seed"),
            std::string::npos)
      << log_;
  EXPECT_NE(log_.find("generated level 20: seed 3, 2 regenerations, fine"), std::string::npos) << log_;
  GeneratedLevels::Get(20);
  EXPECT_EQ(judged_.size(), 3u) << "a proven level is made once";
}

TEST_F(GeneratedLevelsTest, SeedsProvenSideBySideHandOutTheSeedOneAtATimeFinds) {
  for (const int sideBySide : {2, 3, 5}) {
    std::vector<size_t> batches;
    // Setting the proofs has to forget level 20 from the previous round, or Get would return it
    // without filling batches.
    GeneratedLevels::SetProofs(
        [&](int, const std::vector<std::string>& texts) {
          batches.push_back(texts.size());
          std::vector<GeneratedLevels::Verdict> verdicts;
          for (const std::string& text : texts) {
            const bool passed = text.find("seed 4\"") != std::string::npos;
            verdicts.push_back({passed, passed ? "fine" : "too easy"});
            // The verdicts end at the first pass and may be fewer than the texts: a batch of five
            // gets four.
            if (passed) break;
          }
          return verdicts;
        },
        sideBySide, false);
    // Otherwise the lines of the previous round would satisfy the checks below.
    log_.clear();
    const GeneratedLevels::Level& level = GeneratedLevels::Get(20);
    EXPECT_EQ(level.seed, 4u) << sideBySide;
    EXPECT_EQ(level.regenerations, 3) << sideBySide;
    EXPECT_EQ(level.text, GeneratedLevels::Generator().Generate(4, 20)) << sideBySide;
    // Four seeds rounded up to whole batches: two batches of 2, two of 3, or one of 5.
    EXPECT_EQ(batches.size(), static_cast<size_t>((4 + sideBySide - 1) / sideBySide)) << sideBySide;
    EXPECT_EQ(batches.front(), static_cast<size_t>(sideBySide));
    for (const char* seed : {"1", "2", "3"}) {
      EXPECT_NE(log_.find("generated level 20: seed " + std::string(seed) + " fails its proof"), std::string::npos)
          << sideBySide << "\n"
          << log_;
    }
    // Batches of 3 and 5 do make seed 5, but it lies behind the winner and must leave no trace in
    // the log.
    EXPECT_EQ(log_.find("seed 5"), std::string::npos) << sideBySide << ": a seed after the one that passed\n" << log_;
  }
}

TEST_F(GeneratedLevelsTest, ANumberNoSeedPassesForIsRefusedEveryTimeNotHandedOutUnproven) {
  // The first passing seed lies one beyond the last attempt, so all twelve tries fail.
  PassFromSeed(GeneratedLevels::kSeed + GeneratedLevels::kAttempts);
  // Asking twice shows that the failed level was not kept and handed out on the second call.
  for (int ask = 0; ask < 2; ++ask) {
    try {
      GeneratedLevels::Get(21);
      ADD_FAILURE() << "a level that never passed was handed out";
    } catch (const engine::LoadError& error) {
      EXPECT_NE(std::string(error.what()).find("generated level 21: /: no seed from 1 to 12"), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
