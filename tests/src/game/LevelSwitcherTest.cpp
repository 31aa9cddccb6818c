/*
 * Tests the panel that steps between scene variants and level numbers, using a small asset folder
 * made for the run. SetUp writes a build list and four scenes holding the real switcher prefab,
 * and TearDown points the asset root back to the shipped folder. The tests open a scene by its
 * build index, press buttons by tap or by direct call, and then check the active scene, the stored
 * level and the label.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "game/GameData.h"
#include "game/Runtime.h"
#include "game/UIManager.h"

namespace {

using namespace engine;

/// Four scenes of the build list, each with the game data and the switcher panel.
class LevelSwitcherTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    const std::filesystem::path root = DataDir() / "assets";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "prefabs/ui");
    std::filesystem::copy_file(std::filesystem::path(THRONG_ASSETS_DIR) / "prefabs/ui/level_switcher.json",
                               root / "prefabs/ui/level_switcher.json");
    // List order gives the build index: Loading is 0, GameScene v2 is 1, GameScene is 2 and
    // GameScene v3 is 3. The numbers in the tests rely on this order.
    std::ofstream(root / "scenes/build.json")
        << R"({"scenes": ["Loading", "GameScene v2", "GameScene", "GameScene v3"]})";
    for (const char* name : {"Loading", "GameScene v2", "GameScene", "GameScene v3"}) {
      std::ofstream(root / "scenes" / (std::string(name) + ".json"))
          << R"({"objects": [{"name": "GameData", "components": [{"type": "GameData"}]},
                             {"template": "prefabs/ui/level_switcher.json"}]})";
    }
    // Set last, when the files it leads to are all in place.
    Assets::SetRoot(root);
  }
  void TearDown() override {
    // The root is shared beyond this fixture, so it is put back before the base class cleans up;
    // later tests would otherwise look for assets in this run's data folder.
    Assets::SetRoot(THRONG_ASSETS_DIR);
    UiFixture::TearDown();
  }

  SceneSystem& Scenes() { return World().GetSystem<SceneSystem>(); }
  // LoadScene only requests the change; the frame after it makes the new scene active.
  void Open(int buildIndex) {
    ASSERT_TRUE(Scenes().LoadScene(buildIndex));
    Step();
  }
  UIManager* Switcher() { return World().FindObjectOfType<UIManager>(); }
  GameObject* Panel(const char* child) {
    return &World().Find("LevelSwitcher")->GetTransform().Find(std::string("Panel/") + child)->GetGameObject();
  }
};

// Variants are ordered by build index, 1 to 3, with no wrap at the ends: left from 1 and right
// from 3 stay put and load nothing. From 2, left opens 1 and right opens 3.
TEST_F(LevelSwitcherTest, SceneButtonsStepThroughTheThreeVariants) {
  struct Case {
    int from;
    int left;  // -1: stays
    int right;
  } cases[] = {{1, -1, 2}, {2, 1, 3}, {3, 2, -1}};
  for (const Case& c : cases) {
    for (bool right : {false, true}) {
      SCOPED_TRACE(std::to_string(c.from) + (right ? " right" : " left"));
      Open(c.from);
      // Counting loads catches a button that loads twice, or reloads the same scene, which the
      // final build index alone would not show.
      const int loads = Scenes().LoadCount();
      if (right) {
        Switcher()->LoadRightScene();
      } else {
        Switcher()->LoadLeftScene();
      }
      Step();
      const int expected = right ? c.right : c.left;
      EXPECT_EQ(Scenes().LoadCount(), loads + (expected < 0 ? 0 : 1)) << "one load at most";
      EXPECT_EQ(Scenes().ActiveScene().buildIndex, expected < 0 ? c.from : expected);
    }
  }
}

// At index 1 the left button is hidden, at index 3 the right one, and at index 2 both are shown.
// The line "a" is logged once on opening the first variant, and the count stays at 1 through the
// other two.
TEST_F(LevelSwitcherTest, TheEndVariantsHideTheButtonLeadingNowhere) {
  LogCapture log;
  Open(1);
  EXPECT_FALSE(Panel("SceneLeft")->ActiveSelf());
  EXPECT_TRUE(Panel("SceneRight")->ActiveSelf());
  EXPECT_EQ(log.Count("a"), 1);
  Open(3);
  EXPECT_TRUE(Panel("SceneLeft")->ActiveSelf());
  EXPECT_FALSE(Panel("SceneRight")->ActiveSelf());
  Open(2);
  EXPECT_TRUE(Panel("SceneLeft")->ActiveSelf());
  EXPECT_TRUE(Panel("SceneRight")->ActiveSelf());
  EXPECT_EQ(log.Count("a"), 1);
}

TEST_F(LevelSwitcherTest, LevelButtonsStepTheStoredLevelAndTheLabelFollowsAtTheNextSpawn) {
  Prefs::SetInt("Level", 1);
  Open(2);
  // Kept for comparison, because the taps change the stored level at once while the label waits
  // for the spawn event.
  const std::string before = Panel("Level")->GetComponent<Text>()->GetText();
  TapAt(Panel("LevelRight")->GetComponent<RectTransform>()->ScreenRect().Center());
  TapAt(Panel("LevelRight")->GetComponent<RectTransform>()->ScreenRect().Center());
  EXPECT_EQ(Prefs::GetInt("Level"), 3);
  EXPECT_EQ(Panel("Level")->GetComponent<Text>()->GetText(), before) << "nothing respawned yet";
  // Raises the event by hand, so the label can be refreshed without a Runtime spawning a level.
  Runtime::OnSpawnLevel().Invoke();
  EXPECT_EQ(Panel("Level")->GetComponent<Text>()->GetText(), "Level: 4");

  TapAt(Panel("LevelLeft")->GetComponent<RectTransform>()->ScreenRect().Center());
  EXPECT_EQ(Prefs::GetInt("Level"), 2);
  // The stored level is 2 here: the first call brings it to 1 and the second has no effect.
  Switcher()->LoadLeftLevel();
  Switcher()->LoadLeftLevel();
  EXPECT_EQ(Prefs::GetInt("Level"), 1) << "level numbers start at 1";
}

// Starts in GameScene v3 on purpose: restart leads to the scene named GameScene, not to the
// variant that was open, and level 6 is kept.
TEST_F(LevelSwitcherTest, RestartButtonReloadsTheGameSceneAtTheSameLevel) {
  Prefs::SetInt("Level", 6);
  Open(3);
  Transform* restart = World().Find("LevelSwitcher")->GetTransform().Find("RestartButton");
  TapAt(restart->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center());
  Step();
  EXPECT_EQ(Scenes().ActiveScene().name, "GameScene");
  EXPECT_EQ(Prefs::GetInt("Level"), 6);
}

TEST_F(LevelSwitcherTest, ADisabledSwitcherNoLongerFollowsSpawns) {
  Open(2);
  Switcher()->SetEnabled(false);
  Runtime::OnSpawnLevel().Invoke();
  // The bare "Level:" shows that the spawn event no longer reached the label after the component
  // was disabled.
  EXPECT_EQ(Panel("Level")->GetComponent<Text>()->GetText(), "Level:");
}

}  // namespace
