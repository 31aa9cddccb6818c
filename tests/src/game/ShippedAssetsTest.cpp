#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/TemplateLoader.h"
#include "game/GameData.h"
#include "generator/GeneratedLevels.h"
#include "support/WorldFixture.h"

namespace {

/// Every template and level the game ships loads, comes alive and runs a few
/// frames without an error; a data mistake fails here, naming the file and field.
class ShippedAssetsTest : public testing_support::WorldFixture {
 protected:
  static std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> paths;
    const std::filesystem::path root = std::filesystem::path(THRONG_ASSETS_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() == ".json") paths.push_back(std::filesystem::relative(entry.path(), root).string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
  }
};

TEST_F(ShippedAssetsTest, EveryTemplateAndLevelLoadsAndRuns) {
  Create("GameData")->AddComponent<GameData>();
  engine::LogCapture log;
  std::vector<std::string> paths = Files("prefabs");
  for (const std::string& level : Files("levels")) {
    // Pieces are parts of levels, not templates; the generated levels below are made of them.
    if (!level.starts_with("levels/pieces/")) paths.push_back(level);
  }
  for (int number : {13, 100, 1000}) paths.push_back("generated level " + std::to_string(number));
  for (const std::string& path : paths) {
    if (path.starts_with("prefabs/ui/")) continue;  // screens need their scene; the scene tests cover them
    SCOPED_TRACE(path);
    engine::GameObject* original = nullptr;
    try {
      if (path.starts_with("generated level ")) {
        const int number = std::stoi(path.substr(std::string("generated level ").size()));
        original = engine::TemplateLoader::ParseTemplate(
            World(), GeneratedLevels::Generator().Generate(GeneratedLevels::kSeed, number), path);
      } else {
        original = &World().GetSystem<engine::TemplateLibrary>().Get(path);
      }
    } catch (const engine::LoadError& error) {
      ADD_FAILURE() << error.what();
      continue;
    }
    engine::GameObject* live = World().Instantiate(*original);
    Step(5);
    World().DestroyImmediate(live);
    EXPECT_EQ(log.Problems(), std::vector<std::string>{});
    log.Clear();
  }
}

}  // namespace
