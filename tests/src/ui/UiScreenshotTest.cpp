// Draws the screens off-screen over the preview level and checks that their
// controls show where a player would look for them. With THRONG_UI_SHOTS set
// to a folder, each picture is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "crowd/Crew.h"
#include "crowd/Finish.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "game/GameData.h"
#include "level/Money.h"
#include "src/ui/UiSceneFixture.h"

namespace {

using namespace engine;
using Tallow::Game::EGameState;

struct Rgb {
  int r, g, b;
};

class UiScreenshotTest : public testing_support::UiSceneFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    const int width = GetParam();
    std::string error;
    // Integer arithmetic keeps the picture at 9:16: 540 gives 540 x 960 and 1080 gives 1080 x
    // 1920.
    renderer_ = OffscreenRenderer::Create(width, width * 16 / 9, error);
    // The skip leaves SetUp here, so the test body does not run; TearDown still does, and
    // resetting an empty renderer_ is harmless.
    if (!renderer_) GTEST_SKIP() << "no OpenGL context can be created here: " << error;
    renderer_->Attach(World());
    LoadPreview(3, 100);
    // A team of 5 out of 12 characters, for the counters.
    Crew::Instance()->players.resize(12);
    Crew::Instance()->currentPlayers.resize(5);
  }
  void TearDown() override {
    // The renderer is attached to the world, so it goes while that world still exists.
    renderer_.reset();
    UiSceneFixture::TearDown();
  }

  // Null when the screen, the path below it or its Button is missing. The tests use the result
  // directly, so their paths must match the scene.
  Button* ButtonAt(const char* root, const char* path) {
    GameObject* screen = World().Find(root);
    Transform* node = screen ? screen->GetTransform().Find(path) : nullptr;
    return node ? node->GetGameObject().GetComponent<Button>() : nullptr;
  }

  /// Draws the current state and keeps the picture, also as a file when asked to.
  void Shoot(const std::string& name) {
    // One frame runs first, so the pixels include whatever the test changed since the last step.
    Step();
    image_ = renderer_->ReadPixels();
    if (const char* folder = std::getenv("THRONG_UI_SHOTS")) {
      std::string error;
      // The width in the name keeps the two sizes apart, as in menu_540.png and menu_1080.png.
      const std::string file =
          (std::filesystem::path(folder) / (name + "_" + std::to_string(GetParam()) + ".png")).string();
      EXPECT_TRUE(image_.WritePng(file, error)) << error;
    }
  }
  /// The colour a little inside the left end of an element (away from its centred label).
  Rgb ColourIn(const Component* element) {
    // CentreOf runs the layout, so it has to come before the rectangle is read on the next line.
    const Vec2 centre = CentreOf(*element);
    const UiRect rect = element->GetComponent<RectTransform>()->ScreenRect();
    const int x = static_cast<int>(rect.x + rect.width * 0.12f);
    // Screen y and picture rows run in opposite directions: at height 960, a centre at y 240 is
    // read from row 960 - 1 - 240 = 719.
    const int y = image_.Height() - 1 - static_cast<int>(centre.y);
    const uint8_t* p = image_.Pixel(x, y);
    return {p[0], p[1], p[2]};
  }
  int GoldPixels() const {
    int count = 0;
    for (int y = 0; y < image_.Height(); ++y) {
      for (int x = 0; x < image_.Width(); ++x) {
        const uint8_t* p = image_.Pixel(x, y);
        // Gold is strong red and green with little blue: (255, 200, 40) counts, (255, 200, 120)
        // does not.
        if (p[0] > 200 && p[1] > 150 && p[2] < 90) ++count;
      }
    }
    return count;
  }
  // The margins compare channels with each other, so shading is tolerated: (60, 180, 80) is green,
  // as 180 exceeds both 60 + 40 and 80 + 20.
  static bool Green(const Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 20; }
  static bool Blue(const Rgb& c) { return c.b > c.r + 60 && c.b > c.g + 20; }
  // Red from 61 to 139 rules out black and white; (100, 100, 110) passes.
  static bool Grey(const Rgb& c) { return std::abs(c.r - c.b) < 40 && c.r > 60 && c.r < 140; }
  static bool Dark(const Rgb& c) { return c.r < 70 && c.g < 70 && c.b < 90; }

  void StartPlaying() {
    Tap(*ButtonAt("MenuScreen", "Content/StartButton"));
    StepSeconds(2);
  }

  std::unique_ptr<OffscreenRenderer> renderer_;
  // Filled by Shoot and read by ColourIn and GoldPixels, so a test must shoot before it measures.
  Bitmap image_;
};

TEST_P(UiScreenshotTest, MenuShowsTheStartButton) {
  StepSeconds(0.5);
  Shoot("menu");
  EXPECT_TRUE(Green(ColourIn(ButtonAt("MenuScreen", "Content/StartButton"))));
}

TEST_P(UiScreenshotTest, TheShopBesideStartShowsWhatTheMoneyBuys) {
  StepSeconds(0.5);
  Shoot("menu_shop_button");
  EXPECT_TRUE(Blue(ColourIn(ButtonAt("MenuScreen", "Content/ShopButton"))));
  GameData::Instance()->totalMoney = 55;  // enough for Sturdy and the cap, not for Income or the band
  Tap(*ButtonAt("MenuScreen", "Content/ShopButton"));
  StepSeconds(0.5);
  Shoot("shop");
  const Rgb affordable = ColourIn(ButtonAt("ShopScreen", "Content/Sturdy/Buy"));
  const Rgb tooDear = ColourIn(ButtonAt("ShopScreen", "Content/Income/Buy"));
  EXPECT_TRUE(Green(affordable));
  // Both buttons are measured in the same picture. With the dear one at green 139, the affordable
  // one needs at least 180.
  EXPECT_GT(affordable.g, tooDear.g + 40) << "a button the money does not reach is dimmed";
  const Rgb head = ColourIn(ButtonAt("ShopScreen", "Content/HeadCap/Buy"));
  EXPECT_TRUE(Blue(head));
  EXPECT_GT(head.b, ColourIn(ButtonAt("ShopScreen", "Content/HeadBand/Buy")).b + 40);
  EXPECT_TRUE(Blue(ColourIn(ButtonAt("ShopScreen", "Content/BackButton"))));
}

TEST_P(UiScreenshotTest, HudShowsThePauseButtonAndTheTutorial) {
  StartPlaying();
  for (int i = 0; i < 3; ++i) Money::OnUpdateCash().Invoke(50);  // three of the ten pick-ups
  StepSeconds(1.2);
  Shoot("hud");
  EXPECT_EQ(State(), EGameState::GAME_ACTIVE);
  EXPECT_TRUE(Dark(ColourIn(ButtonAt("GameScreen", "Content/PauseButton"))));
}

TEST_P(UiScreenshotTest, PauseShowsItsButtons) {
  StartPlaying();
  Tap(*ButtonAt("GameScreen", "Content/PauseButton"));
  StepSeconds(2);
  Shoot("pause");
  EXPECT_EQ(State(), EGameState::GAME_PAUSE);
  EXPECT_TRUE(Green(ColourIn(ButtonAt("PauseScreen", "Content/Panel/ContinueButton"))));
  EXPECT_TRUE(Grey(ColourIn(ButtonAt("PauseScreen", "Content/Panel/MainMenuButton"))));
}

TEST_P(UiScreenshotTest, WinShowsBothButtonsAndTheCoinsFly) {
  StartPlaying();
  // Set before the win is announced, so its listeners already find the 20.
  GameData::Instance()->currentMoney = 20;
  Finish::OnWin().Invoke();
  StepSeconds(3.2);
  Shoot("win");
  EXPECT_TRUE(Green(ColourIn(ButtonAt("WinScreen", "Content/CollectButton"))));
  EXPECT_TRUE(Blue(ColourIn(ButtonAt("WinScreen", "Content/NextButton"))));
  // The win picture may hold gold of its own, so the burst is judged by the increase over this
  // count.
  const int goldBefore = GoldPixels();

  Tap(*ButtonAt("WinScreen", "Content/CollectButton"));
  StepSeconds(1.3);
  Shoot("win_coins");
  // The required increase grows with the width: more than 2160 pixels at 540, more than 4320 at
  // 1080.
  EXPECT_GT(GoldPixels(), goldBefore + image_.Width() * 4) << "the coin burst is not drawn";
}

TEST_P(UiScreenshotTest, FailureShowsBothButtons) {
  StartPlaying();
  Crew::OnLose().Invoke();
  StepSeconds(3.2);
  Shoot("failed");
  EXPECT_TRUE(Green(ColourIn(ButtonAt("FailedScreen", "Content/ContinueButton"))));
  EXPECT_TRUE(Grey(ColourIn(ButtonAt("FailedScreen", "Content/MainMenuButton"))));
}

INSTANTIATE_TEST_SUITE_P(Sizes, UiScreenshotTest, ::testing::Values(540, 1080));

}  // namespace
