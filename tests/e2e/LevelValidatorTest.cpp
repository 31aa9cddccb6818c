/*
 * Hands level files to ValidateLevels and checks the list of problem lines it returns, which is
 * empty when nothing is wrong. One test writes small files with a fault in each and looks for a
 * line made of the file, the JSON path and the reason; the other two expect an empty list for the
 * shipped levels and for the generator's output. Files that are not shipped go to a temporary
 * folder that the fixture makes before each test and deletes after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/scene/Assets.h"
#include "generator/GeneratedLevels.h"
#include "validate/LevelValidator.h"

namespace {

/// Malformed level files are refused with a line naming the file and the
/// field, never a crash, and nothing outside the assets folder is read.
class LevelValidatorTest : public ::testing::Test {
 protected:
  // The validator runs a world of its own, so this fixture makes none.
  LevelValidatorTest() {
    // Templates named in the level files are looked up under this root, so it has to be set before
    // the first validation.
    engine::Assets::SetRoot(THRONG_ASSETS_DIR);
    std::filesystem::create_directories(directory_);
  }
  ~LevelValidatorTest() override { std::filesystem::remove_all(directory_); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = directory_ / name;
    // Binary mode and a std::string keep every byte, NULs and line ends included. The stream is a
    // temporary that closes at the end of the statement, so the file is complete before its path
    // is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  // The process id keeps test processes that run side by side out of each other's folders. As a
  // member initializer it is ready before the constructor's body creates the folder.
  std::filesystem::path directory_ =
      std::filesystem::temp_directory_path() / ("throng-validate-" + std::to_string(::getpid()));
};

// Well-formed JSON at any depth: Deep(2) is {"children": [{"children": []}]}. Each level opens an
// object and an array, so Deep(100) nests 200 deep, which can still be read but holds too many
// objects, while Deep(200) nests 400 deep and passes the reader's limit of 256.
std::string Deep(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

// Builds the path to a deeply nested object: two times "/children/0" gives
// "/children/0/children/0".
std::string Repeat(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// Several cases sit just past a limit. 1e300 fits a double but not a float, and 1e400 not even a
// double. The oversized file is 16 MiB of spaces plus the two bytes of "{}". In the gap case the
// first ground covers z 0 to 10 and the second 11 to 21, which leaves the 1.00 m. Beside the door
// the walls begin at x 6.00 on either side, so the opening runs up to there.
TEST_F(LevelValidatorTest, MalformedFilesAreRefusedWithTheFileAndTheField) {
  struct Case {
    const char* name;
    // A std::string because the junk case has a NUL inside: its length of 11 is given by hand, or
    // the text would end at offset 8.
    std::string text;
    std::string field;   // the JSON path the message must name, exactly
    const char* reason;  // a part of the reason that only this fault gives
  } cases[] = {
      {"empty", "", "/", "unexpected end of input"},
      {"truncated", R"({"name": "Level", "children": [{"template": "prefabs/money.json")", "/",
       "unexpected end of input; expected '}'"},
      {"junk", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe", 11), "/", "a NUL byte at offset 8"},
      {"wrong root", "[1, 2, 3]", "/", "expected an object, found an array"},
      {"wrong type", R"({"name": 12})", "/name", "expected a string, found a number"},
      {"wrong field type", R"({"components": [{"type": "Money", "costPerCash": "lots"}]})", "/components/0/costPerCash",
       "expected a whole number, found a string"},
      {"unknown component", R"({"components": [{"type": "Teleporter"}]})", "/components/0/type",
       "unknown component type \"Teleporter\""},
      {"unknown field", R"({"components": [{"type": "Money", "value": 3}]})", "/components/0/value",
       "unknown field of Money"},
      {"dangling reference", R"({"components": [{"type": "CashController", "money": ["@nowhere"]}]})",
       "/components/0/money/0", "no object with id \"nowhere\""},
      {"not a number", R"({"position": [NaN, 0, 0]})", "/", "invalid literal"},
      {"beyond a double", R"({"position": [1e400, 0, 0]})", "/", "number overflow"},
      {"beyond a float", R"({"position": [1e300, 0, 0]})", "/position/0", "number out of range"},
      {"too big for int", R"({"components": [{"type": "Money", "costPerCash": 99999999999}]})",
       "/components/0/costPerCash", "number out of range (-2147483648 to 2147483647)"},
      {"deep nesting", Deep(100), Repeat("/children/0", 65), "objects nested deeper than 64 levels"},
      {"too deep to read", Deep(200), "/", "nested deeper than 256 levels"},
      {"oversized", std::string(16u << 20, ' ') + "{}", "/", "file larger than 16 MiB"},
      {"long string", R"({"name": ")" + std::string(100000, 'x') + R"("})", "/name", "string longer than 4096 bytes"},
      {"leaves the assets", R"({"template": "../../../../etc/passwd"})", "/template",
       "asset paths may not leave the assets folder"},
      {"absolute template", R"({"template": "/etc/passwd"})", "/template",
       "asset paths must be relative to the assets folder"},
      {"missing template", R"({"template": "prefabs/nothing.json"})", "/template", "no such asset file"},
      {"no finish", R"({"name": "Level"})", "/", "the level has no finish"},
      {"gate kind",
       R"({"children": [{"template": "prefabs/gate.json", "overrides": {"": {"Gate": {"kind": "plus"}}}}]})",
       "/Gate/Gate/kind", "\"plus\" is not a gate kind"},
      {"gate value",
       R"({"children": [{"template": "prefabs/gate_pair.json", "overrides": {"Right": {"Gate": {"value": 0}}}}]})",
       "/GatePair/Right/Gate/value", "0 is not above 0"},
      {"ground with a gap", R"({"children": [
         {"template": "prefabs/ground.json", "position": [0, 0, 5], "scale": [15, 1, 10]},
         {"template": "prefabs/ground.json", "position": [0, 0, 16], "scale": [15, 1, 10]}]})",
       "/children/1", "the ground starts 1.00 m away from the ground of /children/0"},
      {"opening beside a door", R"({"children": [
         {"template": "prefabs/ground.json", "position": [0, 0, 10], "scale": [15, 1, 20]},
         {"template": "prefabs/wall.json", "position": [-6.75, 1.2, 5], "scale": [1.5, 2.4, 10]},
         {"template": "prefabs/wall.json", "position": [6.75, 1.2, 5], "scale": [1.5, 2.4, 10]},
         {"template": "prefabs/bank_door.json", "position": [0, 0, 10]}]})",
       "/children/3", "the wall line of the door at z 10.00 is open from x 4.10 to 6.00"},
  };
  for (const Case& c : cases) {
    const std::string file = Write(std::string(c.name) + ".json", c.text);
    // Each file is validated alone, so a problem in one case cannot satisfy another.
    const std::vector<std::string> problems = ValidateLevels({file});
    const std::string prefix = file + ": " + c.field + ": ";
    const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
      // The line must begin with the exact file and path, and the reason is searched for only
      // after them, so a word in the file's name cannot match. Further problems in the same file
      // are allowed, since many of these small files lack more than the one thing under test.
      return problem.starts_with(prefix) && problem.find(c.reason, prefix.size()) != std::string::npos;
    });
    // The list is cut to 2000 characters, because paths and texts in the deep and long cases can
    // be huge.
    EXPECT_TRUE(named) << c.name << ": expected \"" << prefix << "..." << c.reason << "\" among\n"
                       << testing::PrintToString(problems).substr(0, 2000);
  }
}

TEST_F(LevelValidatorTest, ShippedLevelsPass) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(THRONG_ASSETS_DIR) / "levels")) {
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  // An empty or wrong folder would give no files and so no problems; this keeps the test from
  // passing on nothing.
  EXPECT_GE(files.size(), 12u);
  // Comparing with an empty list, and not just its size, makes a failure print the problems
  // themselves.
  EXPECT_EQ(ValidateLevels(files), std::vector<std::string>{});
}

TEST_F(LevelValidatorTest, GeneratedLevelsPass) {
  std::vector<std::string> files;
  // Four level numbers with two seeds each make eight files, with names such as level13-7.json, so
  // that none overwrites another.
  for (int number : {13, 60, 150, 1000}) {
    for (uint64_t seed : {1, 7}) {
      files.push_back(Write("level" + std::to_string(number) + "-" + std::to_string(seed) + ".json",
                            GeneratedLevels::Generator().Generate(seed, number)));
    }
  }
  // Lanes that jog sideways: a jog first, two in a row, there and back, and one just before the finale.
  const PieceCatalog& catalog = GeneratedLevels::Generator().Catalog();
  std::vector<size_t> jogs;
  for (size_t piece = 0; piece < catalog.lane.size(); ++piece) {
    if (catalog.lane[piece].Jog() != 0) jogs.push_back(piece);
  }
  // The chains below read jogs[0] and jogs[1], so fewer than two jogging pieces must stop the
  // test.
  ASSERT_GE(jogs.size(), 2u);
  const std::vector<size_t> chains[] = {
      {jogs[0], 1}, {0, jogs[0], jogs[0], 1}, {0, jogs[0], 3, jogs[1], 1}, {0, 1, jogs[1]}};
  for (size_t i = 0; i < std::size(chains); ++i) {
    files.push_back(
        Write("jogging" + std::to_string(i) + ".json", GeneratedLevels::Generator().Build({chains[i], 8}, 1, 40)));
  }
  // All twelve files go in one call, eight generated and four built from the jogging chains; each
  // problem line names its file.
  EXPECT_EQ(ValidateLevels(files), std::vector<std::string>{});
}

}  // namespace
