#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

namespace {

class Survivor : public engine::Behaviour {};

class SceneManagerTest : public testing_support::WorldFixture {
 protected:
  SceneManagerTest() {
    assets_ = DataDir() / "assets";
    std::filesystem::create_directories(assets_ / "scenes");
    std::ofstream(assets_ / "scenes/build.json") << R"({"scenes": ["Loading", "Game", "Broken"]})";
    std::ofstream(assets_ / "scenes/Loading.json") << R"({"objects": [{"name": "bar"}]})";
    std::ofstream(assets_ / "scenes/Game.json") << R"({"objects": [{"name": "crew", "children": [{"name": "hero"}]}]})";
    std::ofstream(assets_ / "scenes/Broken.json") << R"({"objects": [{"name": 3}]})";
    engine::Assets::SetRoot(assets_);
  }
  ~SceneManagerTest() override { engine::Assets::SetRoot(THRONG_ASSETS_DIR); }
  std::filesystem::path assets_;
};

TEST_F(SceneManagerTest, LoadHappensAtTheStartOfTheNextFrame) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Loading"));
  EXPECT_EQ(World().Find("bar"), nullptr);
  Step();
  EXPECT_NE(World().Find("bar"), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Loading");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);

  engine::GameObject* kept = Create("kept");
  kept->AddComponent<Survivor>();
  World().DontDestroyOnLoad(kept);
  engine::Ref<engine::GameObject> bar = World().Find("bar");
  ASSERT_TRUE(engine::SceneManager::LoadScene(1));
  EXPECT_TRUE(bar);
  Step();
  EXPECT_FALSE(bar);  // the old scene's objects are gone
  EXPECT_NE(World().Find("hero"), nullptr);
  EXPECT_NE(World().Find("kept"), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Game");
}

TEST_F(SceneManagerTest, BadRequestsLeaveTheRunningSceneAlone) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
  Step();
  EXPECT_FALSE(engine::SceneManager::LoadScene("Nowhere"));
  EXPECT_FALSE(engine::SceneManager::LoadScene(7));
  EXPECT_FALSE(engine::SceneManager::LoadScene("Broken"));
  Step();
  EXPECT_NE(World().Find("hero"), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Game");
}

}  // namespace
