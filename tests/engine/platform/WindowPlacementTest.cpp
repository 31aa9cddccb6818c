/*
 * Checks that a window placement survives a save and a load, and that a bad file is moved aside
 * with a warning on stderr naming the file and the fault. Placement and progress live in separate
 * files, so a broken placement must not cost the player any progress.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WindowPlacement.h"
#include "support/WorldFixture.h"

namespace {

using engine::WindowPlacement;

class WindowPlacementTest : public testing_support::WorldFixture {
 protected:
  std::filesystem::path File() const { return DataDir() / "window.json"; }
  void Write(const std::string& text) {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File(), std::ios::binary) << text;
  }
  std::vector<std::string> SetAsideTexts() const {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
      if (!entry.path().filename().string().starts_with("window.json.corrupt-")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return texts;
  }
};

TEST_F(WindowPlacementTest, ASavedPlacementComesBackAndLeavesNoTemporaryBehind) {
  EXPECT_FALSE(WindowPlacement::Load(File()));  // none stored yet: no warning, no file
  // The negative x shows that a position left of the origin is accepted and kept.
  const WindowPlacement saved{-40, 25, 800, 1000, true};
  ASSERT_TRUE(saved.Save(File()));
  const auto loaded = WindowPlacement::Load(File());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->x, -40);
  EXPECT_EQ(loaded->y, 25);
  EXPECT_EQ(loaded->width, 800);
  EXPECT_EQ(loaded->height, 1000);
  EXPECT_TRUE(loaded->fullscreen);
  for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
    EXPECT_EQ(entry.path().filename(), "window.json");
  }
}

TEST_F(WindowPlacementTest, ABadFileIsSetAsideNamingTheFieldAndProgressIsUntouched) {
  engine::PreferenceStore progress(DataDir() / "prefs.json");
  ASSERT_TRUE(progress.SetInt("Level", 4));
  // Numbers are read more strictly than in PreferenceStore, which takes 1e2 as 100: here 1e9 is
  // refused as not an integer because of how it is written. 99999999999 is an integer, but is
  // refused for its range.
  const struct {
    const char* text;
    const char* named;  // what the warning must name
  } cases[] = {
      {"{\"x\": 1, \"y\": 2, \"width\": 300", "parse error"},
      {"[1, 2, 3]", "root is not an object"},
      {"{\"x\": 1, \"y\": 2, \"height\": 400, \"fullscreen\": false}", "\"width\" is missing"},
      {"{\"x\": 1, \"y\": 2, \"width\": 20, \"height\": 400, \"fullscreen\": false}", "\"width\" is outside"},
      {"{\"x\": 1e9, \"y\": 2, \"width\": 300, \"height\": 400, \"fullscreen\": false}", "\"x\" is not an integer"},
      {"{\"x\": 1, \"y\": 99999999999, \"width\": 300, \"height\": 400, \"fullscreen\": false}", "\"y\" is outside"},
      {"{\"x\": 1, \"y\": 2, \"width\": 300, \"height\": 400, \"fullscreen\": 1}", "\"fullscreen\""},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.text);
    Write(bad.text);
    // Only one stderr capture can be open at a time, so each round ends its own before the checks,
    // whatever Load returns.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WindowPlacement::Load(File()));
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find(File().string()), std::string::npos) << warning;
    EXPECT_NE(warning.find(bad.named), std::string::npos) << warning;
    EXPECT_FALSE(std::filesystem::exists(File()));
    const std::vector<std::string> aside = SetAsideTexts();
    // The folder is not emptied between rounds and set-aside files pile up, so the text is looked
    // for among all of them.
    EXPECT_NE(std::find(aside.begin(), aside.end(), bad.text), aside.end());
  }
  // A new store reads the progress from disk, after all the bad placements have been handled in
  // the same folder.
  EXPECT_EQ(engine::PreferenceStore(DataDir() / "prefs.json").GetInt("Level"), 4);
}

}  // namespace
