/*
 * Checks the level generator over many seeds and numbers, and the loading of the pieces it builds
 * from. The generator tests draw chains with Choose, which is cheaper to examine than the finished
 * text, and look at rules that must hold across levels: the same input gives the same output,
 * neighbours differ, and length and difficulty rise and then hold. The last test writes faulty
 * piece files into a folder of its own and expects a LoadError that points at the file and field.
 * The assets root is shared state, so that fixture puts it back when it is done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"
#include "generator/GeneratedLevels.h"
#include "generator/LevelAssembler.h"
#include "generator/PieceCatalog.h"

namespace {

const LevelGenerator& Generator() {
  // The root is set before the generator is asked for, since the pieces are read from files below
  // it.
  engine::Assets::SetRoot(THRONG_ASSETS_DIR);
  return GeneratedLevels::Generator();
}

TEST(LevelGeneratorTest, TheSameSeedAndNumberGiveTheSameBytesInAFixedNumberFormat) {
  const std::string level = Generator().Generate(1, 57);
  EXPECT_EQ(level, Generator().Generate(1, 57));
  EXPECT_NE(level, Generator().Generate(2, 57));
  EXPECT_NE(level, Generator().Generate(1, 58));
  // Every number is written by hand: no exponent, hundredths at most.
  const std::regex number(R"([-+.\deE]*\d[-+.\deE]*)");
  // Accepts -3, 1.5 and 0.25, but neither 1e-05 nor 0.125.
  const std::regex fixed(R"(-?\d+(\.\d\d?)?)");
  // Strings are emptied first, so digits inside names and paths are not taken for numbers.
  const std::string outsideStrings = std::regex_replace(level, std::regex(R"("[^"]*")"), "\"\"");
  // The search pattern takes a whole run of digits, signs, points and e, so 1e-05 is tested as one
  // token and fails, where separate matches of 1 and 05 would pass.
  for (std::sregex_iterator it(outsideStrings.begin(), outsideStrings.end(), number), end; it != end; ++it) {
    EXPECT_TRUE(std::regex_match(it->str(), fixed)) << it->str();
  }
}

TEST(LevelGeneratorTest, NoLevelRepeatsTheChainOfTheOneBeforeWhicheverSeedsProvedThem) {
  // Starts one after the first level, the earliest that has a predecessor.
  for (int number = LevelGenerator::kFirstLevel + 1; number <= 1000; ++number) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      // Any seed may turn out to be the one that proves a level, so all nine pairings of three
      // seeds with three are compared.
      for (uint64_t before = 1; before <= 3; ++before) {
        ASSERT_FALSE(Generator().Choose(seed, number) == Generator().Choose(before, number - 1))
            << "level " << number << " seed " << seed << " after seed " << before;
      }
    }
  }
}

TEST(LevelGeneratorTest, LengthDifficultyAndArenaRiseWithTheNumberThenHold) {
  const PieceCatalog& catalog = Generator().Catalog();
  struct Band {
    double pieces = 0, difficulty = 0, enemiesPerMember = 0;  // arena enemies per member of the crowd the route grows
  };
  // Means over bands of 20 levels and 10 seeds.
  auto band = [&](int first) {
    // Twenty levels by ten seeds make 200 chains, so adding each value divided by 200 gives the
    // mean directly.
    Band mean;
    for (int number = first; number < first + 20; ++number) {
      for (uint64_t seed = 1; seed <= 10; ++seed) {
        const LevelGenerator::Chain chain = Generator().Choose(seed, number);
        mean.pieces += chain.lane.size() / 200.0;
        // Difficulty is summed along the chain, so a longer chain raises it as well as harder
        // pieces do.
        for (size_t piece : chain.lane) mean.difficulty += catalog.lane[piece].difficulty / 200.0;
        int crowd = LevelAssembler::kTeam;
        // The crowd is carried from piece to piece in lane order, since what a piece makes of it
        // depends on how many arrive.
        for (size_t piece : chain.lane) crowd = catalog.lane[piece].CrowdAfter(crowd);
        // The lower bound of 1 keeps a crowd of zero from dividing by zero.
        mean.enemiesPerMember += chain.arenaEnemies / std::max(1.0, crowd * 200.0);
      }
    }
    return mean;
  };
  Band previous = band(13);
  // Compares levels 13 to 32 with 33 to 52 and so on, up to 93 to 112.
  for (int first = 33; first <= 93; first += 20) {
    const Band next = band(first);
    EXPECT_GT(next.pieces, previous.pieces) << first;
    EXPECT_GT(next.difficulty, previous.difficulty) << first;
    // Unlike length and difficulty, this ratio may stay level from one band to the next.
    EXPECT_GE(next.enemiesPerMember, previous.enemiesPerMember) << first;
    previous = next;
  }
  const Band full = band(LevelGenerator::kFullDifficultyLevel), late = band(900);
  // Length is compared exactly because it no longer changes here; the other two means still vary
  // with the pieces drawn and get a tolerance.
  EXPECT_EQ(full.pieces, late.pieces);
  EXPECT_NEAR(full.enemiesPerMember, late.enemiesPerMember, 0.05);
  EXPECT_NEAR(full.difficulty, late.difficulty, 0.5);
}

TEST(LevelGeneratorTest, APieceComesOnlyFromItsFirstLevelOn) {
  const PieceCatalog& catalog = Generator().Catalog();
  int later = 0;
  for (size_t piece = 0; piece < catalog.lane.size(); ++piece) {
    const int from = catalog.lane[piece].fromLevel;
    // A piece available from the first level has no earlier level to be absent from.
    if (from <= LevelGenerator::kFirstLevel) continue;
    ++later;
    int before = 0, after = 0;
    // Covers the levels before the piece is allowed and a hundred from then on, which at three
    // seeds gives it 300 chains to turn up in.
    for (int number = LevelGenerator::kFirstLevel; number < from + 100; ++number) {
      for (uint64_t seed = 1; seed <= 3; ++seed) {
        const std::vector<size_t> lane = Generator().Choose(seed, number).lane;
        (number < from ? before : after) += static_cast<int>(std::count(lane.begin(), lane.end(), piece));
      }
    }
    EXPECT_EQ(before, 0) << catalog.lane[piece].file;
    EXPECT_GT(after, 0) << catalog.lane[piece].file;
  }
  // If no piece started later, the loop would have checked nothing and passed.
  EXPECT_GE(later, 1);
}

TEST(LevelGeneratorTest, AGateChoiceComesBeforeTheLastPieceAndTheArenaGrowsWithTheCrowd) {
  const PieceCatalog& catalog = Generator().Catalog();
  for (int number = LevelGenerator::kFirstLevel; number <= 200; ++number) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      const LevelGenerator::Chain chain = Generator().Choose(seed, number);
      // The index counts back from the end, so a chain needs at least two pieces for this to be
      // valid.
      ASSERT_FALSE(catalog.lane[chain.lane[chain.lane.size() - 2]].gates.empty()) << number << " seed " << seed;
    }
  }
  // The catalogue size marks that no plain piece was found; the assertion after the loop depends
  // on it.
  size_t plain = catalog.lane.size(), opener = 0;
  for (size_t i = 0; i < catalog.lane.size(); ++i) {
    // Without gates or recruits the piece leaves the crowd as it is, which makes it the baseline
    // for the gate pieces.
    if (catalog.lane[i].gates.empty() && catalog.lane[i].recruits == 0) plain = i;
  }
  ASSERT_LT(plain, catalog.lane.size());
  int gatePieces = 0;
  for (size_t gate = 0; gate < catalog.lane.size(); ++gate) {
    if (catalog.lane[gate].gates.empty()) continue;
    ++gatePieces;
    // The two chains differ only in their second piece, so a larger arena can come only from the
    // gate.
    for (int number : {LevelGenerator::kFirstLevel, 60, LevelGenerator::kFullDifficultyLevel}) {
      EXPECT_GT(Generator().ArenaEnemies({opener, gate}, number), Generator().ArenaEnemies({opener, plain}, number))
          << catalog.lane[gate].file << " at level " << number;
    }
  }
  EXPECT_GE(gatePieces, 2);
}

class BadPieceTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    root_ = std::filesystem::temp_directory_path() / ("throng-pieces-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "levels/pieces");
    engine::Assets::SetRoot(root_);
  }
  void TearDown() override {
    // The shared root goes back to the real assets before the folder it points to is deleted.
    engine::Assets::SetRoot(THRONG_ASSETS_DIR);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // catalogue is loaded. Writing the same name again replaces the old content.
    std::ofstream(root_ / "levels/pieces" / name) << text;
  }
  std::filesystem::path root_;
};

TEST_F(BadPieceTest, AProblemNamesTheFileAndTheField) {
  // A fragment without its outer braces, to be joined to a header; it supplies the route that a
  // piece is refused without.
  const std::string route = R"("components": [{"type": "AutoplayRoute", "waypoints": [[0, 0, 5]]}], "children": [])";
  auto piece = [&](const std::string& header) { return R"({"name": "p", "piece": )" + header + ", " + route + "}"; };
  // The header is valid here, so only the gate overrides can be at fault.
  auto gatePiece = [&](const std::string& overrides) {
    return R"({"name": "p", "piece": {"entry": [0, 0, 0], "exit": [0, 0, 10], "width": 12, "difficulty": 2},
               "components": [{"type": "AutoplayRoute", "waypoints": [[0, 0, 5]]}],
               "children": [{"template": "prefabs/gate_pair.json", "overrides": )" +
           overrides + "}]}";
  };
  // Has to load cleanly: it stands first in the lane and is also the finale, and an error in it
  // would be reported in place of the one in bad.json.
  const std::string good = piece(R"({"entry": [0, 0, 0], "exit": [0, 0, 10], "width": 12, "difficulty": 0})");
  struct Case {
    std::string text;
    // The part of the message expected right after the folder, beginning with the file name and
    // then the path of the field.
    std::string error;
  } cases[] = {
      {piece(R"({"entry": [0, 0, 0], "exit": [0, 0, 10], "width": 12})"), "bad.json: /piece: missing difficulty"},
      {piece(R"({"entry": [0, 0, 0], "exit": [0, 0, 10], "width": 12, "difficulty": 9})"),
       "bad.json: /piece/difficulty"},
      {piece(R"({"entry": [0, 0, 0], "exit": [0, 0, -2], "width": 12, "difficulty": 1})"), "bad.json: /piece/exit"},
      {piece(R"({"entry": [0, 0], "exit": [0, 0, 10], "width": 12, "difficulty": 1})"), "bad.json: /piece/entry"},
      {piece(R"({"entry": [0, 0, 0], "exit": [0, 0, 10], "width": 14, "difficulty": 1})"), "bad.json: /piece/width"},
      {piece(R"({"entry": [2, 0, 0], "exit": [0, 0, 10], "width": 12, "difficulty": 1})"), "bad.json: /piece: a lane"},
      {piece(R"({"entry": [0, 0, 0], "exit": [4, 0, 10], "width": 12, "difficulty": 1})"),
       "bad.json: /piece/exit: a piece that leaves off the middle lays its own floor"},
      {piece(R"({"entry": [0, 0, 0], "exit": [0, 0, 10], "width": 12, "difficulty": 1, "fromLevel": "soon"})"),
       "bad.json: /piece/fromLevel"},
      {R"({"name": "p", "piece": {"entry": [0, 0, 0], "exit": [0, 0, 10], "width": 12, "difficulty": 0},
          "components": [], "children": []})",
       "bad.json: /components: the piece has no AutoplayRoute"},
      {"[1, 2", "bad.json: /: not a JSON object"},
      {gatePiece(R"({"Left": {"Gate": {"kind": "plus", "value": 2}}, "Right": {"Gate": {"kind": "add", "value": 2}}})"),
       "bad.json: /children/0/overrides/Left/Gate/kind: expected add"},
      {gatePiece(R"({"Left": {"Gate": {"kind": "add", "value": 2}}, "Right": {"Gate": {"kind": "add"}}})"),
       "bad.json: /children/0/overrides/Right/Gate: missing value"},
  };
  Write("good.json", good);
  Write("pieces.json", R"({"lane": ["good.json", "bad.json"], "finale": "good.json"})");
  for (const Case& c : cases) {
    // Only bad.json changes between cases; the list and the good piece stay as written above.
    Write("bad.json", c.text);
    try {
      PieceCatalog::Load();
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const engine::LoadError& error) {
      // A substring is enough, so a case may stop at the field, as with /piece/exit for an exit at
      // z = -2, or go on into the wording.
      EXPECT_NE(std::string(error.what()).find("levels/pieces/" + c.error), std::string::npos) << error.what();
    }
  }
}

}  // namespace
