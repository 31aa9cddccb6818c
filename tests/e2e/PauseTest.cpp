// Pausing the real game scene: what stands still, what carries on, and what
// is there when play goes on.
#include <gtest/gtest.h>

#include "e2e/GameSceneFixture.h"
#include "engine/platform/Input.h"
#include "engine/ui/Slider.h"
#include "ui/Screens/Game/UIGameScreen.h"

namespace {

using Tallow::Game::EGameState;

class PauseTest : public testing_support::GameSceneFixture {
 protected:
  void LiftFinger() {
    engine::Input::System().SetPointerDown(false);
    Step();
  }
  /// Taps the pause button and waits for the pause screen's buttons.
  void Pause() {
    TapButton("PauseButton");
    ASSERT_EQ(State(), EGameState::GAME_PAUSE);
    ASSERT_TRUE(WaitUntil([&] { return World().Find("ContinueButton") != nullptr; }, 5));
    Step(80);  // the buttons pop in
  }
  void Continue() {
    TapButton("ContinueButton");
    ASSERT_EQ(State(), EGameState::GAME_ACTIVE);
  }
  engine::Slider* MoneyBar() {
    engine::GameObject* bar = World().Find("MoneyBar");
    return bar ? bar->GetComponent<engine::Slider>() : nullptr;
  }
};

TEST_F(PauseTest, TheMoneyBarKeepsItsProgressOverAPause) {
  StartAtLevel(1);
  auto* hud = World().FindObjectOfType<Tallow::UI::Screens::Game::UIGameScreen>();
  ASSERT_TRUE(PlayUntil([&] {
    hud = World().FindObjectOfType<Tallow::UI::Screens::Game::UIGameScreen>();
    return hud && hud->currentMoney >= 2;
  }));
  LiftFinger();
  Step(90);  // the bar settles
  ASSERT_NE(MoneyBar(), nullptr);
  const float bar = MoneyBar()->Value();
  const int pickUps = hud->currentMoney;
  ASSERT_GT(bar, 0);
  Pause();
  Continue();
  ASSERT_TRUE(WaitUntil([&] { return MoneyBar() != nullptr; }, 5));
  Step(90);
  EXPECT_EQ(hud->currentMoney, pickUps);
  EXPECT_FLOAT_EQ(MoneyBar()->Value(), bar);
}

}  // namespace
