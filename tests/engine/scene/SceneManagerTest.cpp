/*
 * Checks when a requested scene load takes effect, what it leaves alone when refused, and how it
 * affects fixed steps. The fixture writes small scene files into the test's data folder and makes
 * that folder the asset root. Each test then requests a load, which answers at once whether it was
 * accepted, and calls Step to let the swap happen. Between the two, lookups still see the old
 * scene.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/object/ComponentRegistry.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

namespace {

class Survivor : public engine::Behaviour {};

// Counts the fixed steps its scene has run.
class StepCounter : public engine::Behaviour {
 public:
  int steps = 0;

 protected:
  void FixedUpdate() override { ++steps; }
};
THRONG_COMPONENT(StepCounter, StepCounter);

class SceneManagerTest : public testing_support::WorldFixture {
 protected:
  SceneManagerTest() {
    assets_ = DataDir() / "assets";
    std::filesystem::create_directories(assets_ / "scenes");
    // The order here gives the build indices: Loading is 0, Game is 1, Broken is 2 and Steps is 3.
    // LoadScene(1) therefore means Game, and LoadScene(7) is past the end.
    std::ofstream(assets_ / "scenes/build.json") << R"({"scenes": ["Loading", "Game", "Broken", "Steps"]})";
    std::ofstream(assets_ / "scenes/Loading.json") << R"({"objects": [{"name": "bar"}]})";
    std::ofstream(assets_ / "scenes/Game.json") << R"({"objects": [{"name": "crew", "children": [{"name": "hero"}]}]})";
    // A number where a name belongs: the scene is listed in the build file, yet its content cannot
    // be read.
    std::ofstream(assets_ / "scenes/Broken.json") << R"({"objects": [{"name": 3}]})";
    std::ofstream(assets_ / "scenes/Steps.json")
        << R"({"objects": [{"name": "counter", "components": [{"type": "StepCounter"}]}]})";
    engine::Assets::SetRoot(assets_);
  }
  // The asset root is set through a static call and outlasts the fixture, so it has to be put back
  // for tests that run later in the same process.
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
  // The reference follows this one object, so it shows the object's own end, which a lookup by
  // name could not tell from a rename.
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
  // The refusal has to come from the request itself, before the running scene is given up.
  EXPECT_FALSE(engine::SceneManager::LoadScene("Broken"));
  Step();
  EXPECT_NE(World().Find("hero"), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Game");
}

// Frames of 1/60 s meet 0.02 s steps out of phase; whatever frames ran before
// a load, the scene's steps fall on the same frames of its own.
TEST_F(SceneManagerTest, ASceneStepsOnTheSameFramesWhateverRanBefore) {
  struct Before {
    const char* what;
    bool inAnotherScene;
    int frames;
    double dt;
  };
  const Before table[] = {{"nothing", false, 0, 0},
                          {"a frame", false, 1, 1.0 / 60.0},
                          {"an odd frame", false, 1, 0.013},
                          {"short frames", false, 3, 0.005},
                          {"another scene's frames", true, 5, 0.007}};
  // The steps counted in the first row, with no frames before the load, which later rows must
  // match.
  std::vector<int> fresh;
  for (const Before& before : table) {
    if (before.inAnotherScene) {
      // No Step follows here, so this load happens in the first of the row's own frames.
      ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    }
    Step(before.frames, before.dt);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Steps"));
    std::vector<int> steps;
    for (int frame = 0; frame < 12; ++frame) {
      Step();
      // The running total after each frame, not the steps of that frame alone. Comparing all
      // twelve totals shows which frame a step fell on, not just how many there were.
      steps.push_back(World().FindObjectOfType<StepCounter>()->steps);
    }
    if (fresh.empty()) fresh = steps;
    EXPECT_EQ(steps, fresh) << "after " << before.what;
  }
}

}  // namespace
