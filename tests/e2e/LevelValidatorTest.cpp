#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/scene/Assets.h"
#include "validate/LevelValidator.h"

namespace {

/// Malformed level files are refused with a line naming the file and the
/// field, never a crash, and nothing outside the assets folder is read.
class LevelValidatorTest : public ::testing::Test {
 protected:
  // The validator runs a world of its own, so this fixture makes none.
  LevelValidatorTest() {
    engine::Assets::SetRoot(THRONG_ASSETS_DIR);
    std::filesystem::create_directories(directory_);
  }
  ~LevelValidatorTest() override { std::filesystem::remove_all(directory_); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = directory_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  std::filesystem::path directory_ = std::filesystem::temp_directory_path() /
                                     ("throng-validate-" + std::to_string(::getpid()));
};

std::string Deep(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

TEST_F(LevelValidatorTest, MalformedFilesAreRefusedWithTheFileAndTheField) {
  struct Case {
    const char* name;
    std::string text;
    const char* field;  // the JSON path the message must name
  } cases[] = {
      {"empty", "", "/"},
      {"truncated", R"({"name": "Level", "children": [{"template": "prefabs/money.json")", "/"},
      {"junk", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe", 11), "/"},
      {"wrong root", "[1, 2, 3]", "/"},
      {"wrong type", R"({"name": 12})", "/name"},
      {"wrong field type", R"({"components": [{"type": "Money", "costPerCash": "lots"}]})", "/components/0/costPerCash"},
      {"unknown component", R"({"components": [{"type": "Teleporter"}]})", "/components/0/type"},
      {"unknown field", R"({"components": [{"type": "Money", "value": 3}]})", "/components/0/value"},
      {"dangling reference", R"({"components": [{"type": "CashController", "money": ["@nowhere"]}]})",
       "/components/0/money/0"},
      {"not a number", R"({"position": [NaN, 0, 0]})", "/"},
      {"beyond a double", R"({"position": [1e400, 0, 0]})", "/"},
      {"beyond a float", R"({"position": [1e300, 0, 0]})", "/position/0"},
      {"too big for int", R"({"components": [{"type": "Money", "costPerCash": 99999999999}]})",
       "/components/0/costPerCash"},
      {"deep nesting", Deep(200), "/children/0"},
      {"long string", R"({"name": ")" + std::string(100000, 'x') + R"("})", "/name"},
      {"leaves the assets", R"({"template": "../../../../etc/passwd"})", "/template"},
      {"absolute template", R"({"template": "/etc/passwd"})", "/template"},
      {"missing template", R"({"template": "prefabs/nothing.json"})", "/template"},
      {"no finish", R"({"name": "Level"})", "/"},
  };
  for (const Case& c : cases) {
    const std::string file = Write(std::string(c.name) + ".json", c.text);
    const std::vector<std::string> problems = ValidateLevels({file});
    ASSERT_FALSE(problems.empty()) << c.name;
    const std::string expected = file + ": " + c.field;
    EXPECT_EQ(problems.front().substr(0, expected.size()), expected) << c.name << ": " << problems.front();
  }
}

TEST_F(LevelValidatorTest, ShippedLevelsPass) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(THRONG_ASSETS_DIR) / "levels")) {
    files.push_back(entry.path().string());
  }
  EXPECT_GE(files.size(), 12u);
  EXPECT_EQ(ValidateLevels(files), std::vector<std::string>{});
}

}  // namespace
