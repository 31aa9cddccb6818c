/*
 * Plays a level to its win, loss or pause and checks what the resulting screen shows, what its
 * buttons store and which scene loads next. PlayLevel sets up a known stored total and level
 * takings, an event or state change brings up the screen, and a tap on a button leads to stored
 * preferences, a state change or a scene load. Screens must be given time to fade in, and result
 * buttons time to pop up, before they are tapped. Reloads are detected by comparing load counts,
 * because several tests load scenes repeatedly.
 */
#include <gtest/gtest.h>

#include <string>

#include "crowd/Crew.h"
#include "crowd/Finish.h"
#include "crowd/Player.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "game/GameData.h"
#include "level/ParticleAttractor.h"
#include "src/ui/UiSceneFixture.h"
#include "ui/Components/UIToggler.h"
#include "ui/Screens/Game/UIGameTopScreen.h"

namespace {

using namespace engine;
using Tallow::Game::EGameState;
using Tallow::UI::Components::UIToggler;
using Tallow::UI::Screens::Game::UIGameTopScreen;

// Length of one step in seconds, used both to count steps and as the tolerance for timings.
constexpr double kFrame = 1.0 / 60.0;

class ResultScreensTest : public testing_support::UiSceneFixture {
 protected:
  /// A level in play at `level` with 100 banked and 20 collected by a team of 3.
  void PlayLevel(int level) {
    // Also sets the stored values back, which matters to tests that call this in a loop after a
    // pass has changed them.
    LoadPreview(level, 100);
    // Three empty entries: the size is what the win screen reports as the score.
    Crew::Instance()->currentPlayers.resize(3);
    ASSERT_TRUE(Controller()->SetState(EGameState::GAME_ACTIVE, false));
    StepSeconds(1.6);
    // Not banked yet. A win turns the stored total into 100 + 20 = 120, while a loss or restart
    // leaves it at 100, so the three figures cannot be confused.
    GameData::Instance()->SetCurrentMoney(20);
  }
  /// Runs until the screen has faded in and both of its buttons have popped up.
  void WaitForButtons() { StepSeconds(1.5 + 1.6); }
  // Reads x alone, taking the pop to scale all axes alike.
  float ScaleOf(const Button* button) { return button->GetTransform().LocalScale().x; }
  int Loads() { return World().GetSystem<SceneSystem>().LoadCount(); }
  /// Steps until a scene load has been carried out; false if none came within `seconds`.
  bool ReloadedWithin(double seconds) {
    // Taken on entry, so loads from earlier passes do not count.
    const int before = Loads();
    // The limit is in game time: 2 * kFrame allows exactly two steps, at t = 0 and t = kFrame.
    for (double t = 0; t < seconds; t += kFrame) {
      Step();
      if (Loads() != before) return true;
    }
    return false;
  }
  // Searched for on each call, since a pointer kept from an earlier pass would belong to an
  // unloaded scene.
  Transform* CoinLayer() { return World().Find("WinScreen")->GetTransform().Find("Content/CoinLayer"); }
};

TEST_F(ResultScreensTest, WinScreenShowsTheLevelsMoneyAndPopsItsButtonsIn) {
  PlayLevel(4);
  // Cleared before the win, so the single warning counted below comes from the win itself or from
  // its screen.
  Haptics::ResetCounts();
  Finish::OnWin().Invoke();
  ASSERT_EQ(State(), EGameState::GAME_RESULT_WIN);
  const Button* collect = At<Button>("WinScreen", "Content/CollectButton");
  const Button* next = At<Button>("WinScreen", "Content/NextButton");
  // The team size set by PlayLevel.
  EXPECT_EQ(LabelAt("WinScreen", "Content/Score/Value"), "3");
  EXPECT_EQ(LabelAt("WinScreen", "Content/Score/RewardValue"), "20") << "the level's money, not the total";
  EXPECT_EQ(Find<UIGameTopScreen>()->_moneyText->GetText(), "100") << "the top bar shows the stored total";
  EXPECT_EQ(ScaleOf(collect), 0.0f);
  EXPECT_EQ(ScaleOf(next), 0.0f);

  // 2.15 s in all: the fade takes 1.5 s, which leaves time for the first button to grow but not
  // for the second to begin. One more second completes the second.
  StepSeconds(1.6 + 0.55);  // faded in, then the first pop
  EXPECT_EQ(Haptics::Count(ImpactKind::Warning), 1);
  EXPECT_NEAR(ScaleOf(collect), 1.0f, 1e-4);
  EXPECT_EQ(ScaleOf(next), 0.0f) << "the second button waits a second";
  StepSeconds(1.0);
  EXPECT_NEAR(ScaleOf(next), 1.0f, 1e-4);
}

// Takes each win button in turn through the whole sequence: bank at once, burst, stream, new
// total, scene load.
TEST_F(ResultScreensTest, EitherWinButtonBanksOnceAndTheNextLevelLoadsAfterTwoSecondsOfCoins) {
  for (const char* pressed : {"Content/CollectButton", "Content/NextButton"}) {
    SCOPED_TRACE(pressed);
    PlayLevel(4);
    Finish::OnWin().Invoke();
    WaitForButtons();
    // A Ref, not a raw pointer, because the label can vanish with its scene while the loop below
    // is still asking for it; the loop and the assertion after it test for that.
    Ref<Text> topLabel = Find<UIGameTopScreen>()->_moneyText;
    Transform* topCoin = &Find<UIGameTopScreen>()->_moneyImage->GetTransform();
    Haptics::ResetCounts();
    Tap(*At<Button>("WinScreen", pressed));
    // Start of the two-second count; the tap itself has already stored the money and the level.
    const double clicked = World().Clock().time;
    EXPECT_EQ(Prefs::GetInt("Money"), 120);
    EXPECT_EQ(Prefs::GetInt("Level"), 5) << "the next level is stored with the money";
    EXPECT_EQ(Haptics::Count(ImpactKind::Light), 1);
    EXPECT_FALSE(At<Button>("WinScreen", "Content/CollectButton")->Enabled());
    EXPECT_FALSE(At<Button>("WinScreen", "Content/NextButton")->Enabled());
    // One child means that one coin effect was created for the tap.
    ASSERT_EQ(CoinLayer()->ChildCount(), 1);
    auto* attractor = CoinLayer()->GetChild(0)->GetGameObject().GetComponent<ParticleAttractor>();
    EXPECT_FALSE(attractor->Target) << "the coins burst out first";

    // Both buttons are tried again, the pressed one and its neighbour. A second banking would
    // store 140.
    Tap(*At<Button>("WinScreen", "Content/CollectButton"));
    Tap(*At<Button>("WinScreen", "Content/NextButton"));
    EXPECT_EQ(Prefs::GetInt("Money"), 120) << "banked exactly once";

    StepSeconds(1.0);
    EXPECT_EQ(attractor->Target.Get(), topCoin) << "then they stream into the top bar's icon";
    EXPECT_EQ(topLabel->GetText(), "100");
    // Ends when the label changes. The three-second limit keeps a label that never changes from
    // looping forever, and the checks after the loop then fail.
    while (topLabel && topLabel->GetText() == "100" && World().Clock().time < clicked + 3) {
      // The stored level is already 5 here, while the level held in memory stays 4 until the scene
      // changes.
      EXPECT_EQ(GameData::Level, 4) << "the level goes on until the coins land";
      Step();
    }
    ASSERT_TRUE(topLabel);
    EXPECT_EQ(topLabel->GetText(), "120") << "the top bar shows the new total";
    // Two frames of slack either way, so anything from about 1.97 to 2.03 s passes.
    EXPECT_NEAR(World().Clock().time - clicked, 2.0, 2 * kFrame);
    // The new total appears while the old scene is still active; the load follows within the next
    // two steps.
    EXPECT_EQ(ActiveScene(), "UiPreview");
    EXPECT_TRUE(ReloadedWithin(2 * kFrame));
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(Prefs::GetInt("Level"), 5);
    EXPECT_EQ(Prefs::GetInt("Money"), 120);
  }
}

// Runs one sequence over three buttons that give the level up: two on the failed screen and one on
// the pause screen.
TEST_F(ResultScreensTest, FailureAndPauseRestartReloadTheSameLevelAndBankNothing) {
  struct Case {
    EGameState state;
    const char* root;
    const char* button;
  } cases[] = {
      {EGameState::GAME_RESULT_FAILED, "FailedScreen", "Content/ContinueButton"},
      {EGameState::GAME_RESULT_FAILED, "FailedScreen", "Content/MainMenuButton"},
      {EGameState::GAME_PAUSE, "PauseScreen", "Content/Panel/MainMenuButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    PlayLevel(4);
    // Set directly so that one line serves loss and pause alike.
    ASSERT_TRUE(Controller()->SetState(c.state, false));
    WaitForButtons();
    Button* button = At<Button>(c.root, c.button);
    Tap(*button);
    if (c.state == EGameState::GAME_PAUSE) {
      EXPECT_FALSE(button->Enabled()) << "one restart only";
    }
    EXPECT_TRUE(ReloadedWithin(2 * kFrame));
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_EQ(Prefs::GetInt("Level"), 4);
    // The 20 collected in the level are gone, and the level number has not moved on.
    EXPECT_EQ(Prefs::GetInt("Money"), 100);
  }
}

TEST_F(ResultScreensTest, FailureButtonsPopInWithTheRestartLabel) {
  PlayLevel(2);
  Crew::OnLose().Invoke();
  ASSERT_EQ(State(), EGameState::GAME_RESULT_FAILED);
  GameObject* adsPanel = &At<RectTransform>("FailedScreen", "Content/ContinueButton/Face/AdsPanel")->GetGameObject();
  // Read right after the loss, before any step: the label and the ads panel start out as the
  // template has them and have changed by the time the fade is over.
  EXPECT_EQ(LabelAt("FailedScreen", "Content/ContinueButton/Face/Label"), "Revive");
  EXPECT_TRUE(adsPanel->ActiveSelf());
  StepSeconds(1.6);
  EXPECT_EQ(LabelAt("FailedScreen", "Content/ContinueButton/Face/Label"), "Restart");
  EXPECT_FALSE(adsPanel->ActiveSelf());
  // Long enough for both buttons, the second of which follows the first after a pause.
  StepSeconds(1.6);
  EXPECT_NEAR(ScaleOf(At<Button>("FailedScreen", "Content/ContinueButton")), 1.0f, 1e-4);
  EXPECT_NEAR(ScaleOf(At<Button>("FailedScreen", "Content/MainMenuButton")), 1.0f, 1e-4);
}

TEST_F(ResultScreensTest, PauseContinueResumesTheFightAndTheSwitchesShowTheStoredSettingsAgain) {
  PlayLevel(4);
  GameData::Instance()->SetGameStage2();
  GameObject* memberObject = Create("Member");
  auto* body = memberObject->AddComponent<Rigidbody>();
  auto* member = memberObject->AddComponent<Player>();
  member->playerRB = body;
  // Replaces the three empty entries with one real player, whose body shows whether the fight is
  // frozen or running.
  Crew::Instance()->currentPlayers.assign(1, Ref<Player>(member));
  Tap(*At<Button>("GameScreen", "Content/PauseButton"));
  ASSERT_EQ(State(), EGameState::GAME_PAUSE);
  StepSeconds(1.6);
  auto* vibration = At<UIToggler>("PauseScreen", "Content/Panel/VibrationToggle");
  auto* sound = At<UIToggler>("PauseScreen", "Content/Panel/SoundToggle");
  EXPECT_TRUE(vibration->State());
  EXPECT_TRUE(sound->State());

  Tap(*vibration);
  EXPECT_FALSE(vibration->State());
  EXPECT_TRUE(sound->State());
  Tap(*vibration);
  // Three flips in all, on to off to on to off, with no time stepped between them: the state
  // changes with the tap and does not wait for the animation.
  Tap(*vibration);
  EXPECT_FALSE(vibration->State());

  Tap(*At<Button>("PauseScreen", "Content/Panel/ContinueButton"));
  EXPECT_EQ(State(), EGameState::GAME_ACTIVE);
  // Resuming does not clear the constraints altogether; rotation about X and Z stays locked, so
  // the player cannot tip over.
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  StepSeconds(1.6);
  Tap(*At<Button>("GameScreen", "Content/PauseButton"));
  // Checked before stepping, so the stored setting has to be applied as the screen starts to show.
  EXPECT_FALSE(vibration->State()) << "each showing shows the stored setting, not on";
  EXPECT_TRUE(sound->State());
  StepSeconds(1.6);
  // If each showing added another click listener, one tap would now flip the switch twice and
  // leave it on.
  Tap(*sound);
  EXPECT_FALSE(sound->State()) << "still one click per flip after showing again";
}

TEST_F(ResultScreensTest, MenuShowsTheMissionNumberAndStartsPlay) {
  LoadPreview(7);
  EXPECT_EQ(LabelAt("MenuScreen", "Content/Mission/Number"), "7");
  StepSeconds(1.6);
  Haptics::ResetCounts();
  Tap(*At<Button>("MenuScreen", "Content/StartButton"));
  EXPECT_EQ(State(), EGameState::GAME_ACTIVE);
  // Unlike the pause and win buttons, starting play gives no haptic feedback.
  EXPECT_EQ(Haptics::TotalCount(), 0);
}

}  // namespace
