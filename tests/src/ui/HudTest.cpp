/*
 * Runs the preview UI scene through the game's states and checks which screens are open, what the
 * in-play counters and money bar show, and how the pause button and touch area react. A test loads
 * the scene, usually calls Play to set the team sizes and enter GAME_ACTIVE, then fires the crowd,
 * finish or money events, or taps a control, and reads the labels, slider or screen states. Time
 * moves only through the step helpers, so a check made right after a call sees its immediate
 * effect, and one made after stepping sees the settled result. The scene must be loaded before
 * Play, because Play goes through the scene's controller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventsManager.h"
#include "crowd/Crew.h"
#include "crowd/Finish.h"
#include "crowd/Player.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/GameData.h"
#include "game/SocialAnalyticsManager.h"
#include "level/CashController.h"
#include "level/Money.h"
#include "src/ui/UiSceneFixture.h"
#include "ui/ButtonPointerListener.h"
#include "ui/Screens/Game/Failed/UIGameFailedScreen.h"
#include "ui/Screens/Game/Menu/UIGameMenuScreen.h"
#include "ui/Screens/Game/Pause/UIGamePauseScreen.h"
#include "ui/Screens/Game/UIGameScreen.h"
#include "ui/Screens/Game/UIGameTopScreen.h"
#include "ui/Screens/Game/Win/UIGameWinScreen.h"

namespace {

using namespace engine;
using Tallow::Game::EGameState;
using Tallow::UI::Screens::EScreenState;
using Tallow::UI::Screens::UIBaseScreen;
using Tallow::UI::Screens::Game::UIGameScreen;
using Tallow::UI::Screens::Game::UIGameTopScreen;
using Tallow::UI::Screens::Game::Failed::UIGameFailedScreen;
using Tallow::UI::Screens::Game::Menu::UIGameMenuScreen;
using Tallow::UI::Screens::Game::Pause::UIGamePauseScreen;
using Tallow::UI::Screens::Game::Win::UIGameWinScreen;

/// Notes every bus key it hears.
class BusEar : public IEventHandler {
 public:
  // Kept in order of arrival with repeats, so a test can compare both the sequence and the number
  // of calls.
  std::vector<std::string> keys;
  void OnEvent(const std::string& key, const EventParameters&) override { keys.push_back(key); }
};

// The lookups search the scene on each call instead of caching pointers, so they stay usable after
// a test loads the preview again.
class HudTest : public testing_support::UiSceneFixture {
 protected:
  // The events manager outlives the test while ear_ dies with the fixture, so the ear must be off
  // the bus before then. Both keys are dropped after each test, including tests that subscribed to
  // one or neither.
  void TearDown() override {
    for (const char* key : {"GameDraggingStart", "GameDraggingEnd"}) EventsManager::Instance().Unsubscribe(key, &ear_);
    UiSceneFixture::TearDown();
  }

  EScreenState StateOf(UIBaseScreen* screen) { return screen->ScreenState(); }
  UIGameScreen* Hud() { return Find<UIGameScreen>(); }
  Slider* Bar() { return At<Slider>("GameScreen", "Content/ProgressPanel/MoneyBar"); }
  /// Starts play with a team of `current` out of `all` characters.
  void Play(int current, int all) {
    // The sizes must be in place before the state changes, since showing the HUD fills the
    // counters from them. Resizing adds only empty entries, which is enough for a count but gives
    // no real Player to act on.
    Crew::Instance()->players.resize(static_cast<size_t>(all));
    Crew::Instance()->currentPlayers.resize(static_cast<size_t>(current));
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(Controller()->SetState(EGameState::GAME_ACTIVE, false));
  }

  BusEar ear_;
};

// Walks through menu, play, pause, loss and win and compares all six screens with one table after
// each settled change.
TEST_F(HudTest, ItemsShowTheScreensListedForEachStateAndHideTheRest) {
  LoadPreview();
  ASSERT_EQ(State(), EGameState::MAIN_MENU);
  // Longer than a screen's fade, so none is still OPENING or CLOSING when the table is compared.
  StepSeconds(1.6);
  // One row per screen, one column per game state; the columns hold settled states only.
  struct Expect {
    UIBaseScreen* screen;
    EScreenState menu, active, pause, failed, win;
  };
  const EScreenState O = EScreenState::OPEN, C = EScreenState::CLOSE;
  const Expect table[] = {
      {Find<UIGameMenuScreen>(), O, C, C, C, C},
      {Find<UIGameTopScreen>(), O, C, C, C, O},
      {Hud(), C, O, C, C, C},
      {Find<UIGamePauseScreen>(), C, C, O, C, C},
      {Find<UIGameFailedScreen>(), C, C, C, O, C},
      {Find<UIGameWinScreen>(), C, C, C, C, O},
  };
  // The column is passed as a pointer to member, so one loop serves all five states. EXPECT lets
  // the remaining rows report after a mismatch.
  const auto check = [&](EScreenState Expect::*column, const char* when) {
    for (const Expect& row : table)
      EXPECT_EQ(StateOf(row.screen), row.*column) << row.screen->TypeName() << " " << when;
  };
  // Changes state and waits out the fades, so that check can follow directly.
  const auto go = [&](EGameState state) {
    ASSERT_TRUE(Controller()->SetState(state, false));
    StepSeconds(1.6);
  };
  int pauseHides = 0;
  // Added once the menu has settled, so only hides from here on count. Pause is entered once and
  // left once; the later changes to loss, play, win and menu find it closed already, which keeps
  // the count at 1.
  Find<UIGamePauseScreen>()->onBeforeHide.Add(this, [&] { ++pauseHides; });
  check(&Expect::menu, "in the menu");
  // Called directly instead of through go, because the half-way states can be seen only before
  // time is stepped.
  Controller()->SetState(EGameState::GAME_ACTIVE, false);
  EXPECT_EQ(StateOf(Hud()), EScreenState::OPENING);
  EXPECT_EQ(StateOf(Find<UIGameMenuScreen>()), EScreenState::CLOSING);
  StepSeconds(1.6);
  check(&Expect::active, "in play");
  go(EGameState::GAME_PAUSE);
  check(&Expect::pause, "in the pause");
  go(EGameState::GAME_ACTIVE);
  go(EGameState::GAME_RESULT_FAILED);
  check(&Expect::failed, "after the loss");
  go(EGameState::GAME_ACTIVE);
  check(&Expect::active, "back in play");
  go(EGameState::GAME_RESULT_WIN);
  check(&Expect::win, "after the win");
  go(EGameState::MAIN_MENU);
  check(&Expect::menu, "back in the menu");
  EXPECT_EQ(pauseHides, 1) << "a closed screen is not hidden again";
}

// Adds second copies of two screens while the menu state is current, one listed for that state and
// one not, then tears them down in an awkward order.
TEST_F(HudTest, AnUntouchedScreenListedForTheCurrentStateKeepsItsLook) {
  LoadPreview();
  TemplateLibrary& library = World().GetSystem<TemplateLibrary>();
  World().Instantiate(library.Get("prefabs/ui/menu.json"));
  World().Instantiate(library.Get("prefabs/ui/pause.json"));
  // Index 1 is taken as the new copy, so the test relies on the search returning the scene's own
  // screen first.
  const auto menus = World().FindObjectsOfType<UIGameMenuScreen>();
  const auto pauses = World().FindObjectsOfType<UIGamePauseScreen>();
  ASSERT_EQ(menus.size(), 2u);
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_EQ(menus[1]->ScreenState(), EScreenState::NONE) << "listed for MAIN_MENU: neither shown nor hidden";
  EXPECT_EQ(pauses[1]->ScreenState(), EScreenState::CLOSING) << "not listed: hidden by force";

  // A destroyed item stops listening; one outliving the controller leaves quietly.
  World().DestroyImmediate(&menus[1]->GetGameObject());
  // This change would reach the destroyed menu copy if it were still subscribed.
  Controller()->SetState(EGameState::GAME_ACTIVE, false);
  // The controller goes before the remaining pause copy, so that copy has to clean up with no
  // controller to leave. There is no value to check; getting through the final step is the result.
  World().DestroyImmediate(&Controller()->GetGameObject());
  World().DestroyImmediate(&pauses[1]->GetGameObject());
  Step();
}

TEST_F(HudTest, ShowingTheHudFillsInItsCountersAndEmptiesTheBar) {
  LoadPreview(3);
  Play(5, 12);
  EXPECT_EQ(LabelAt("GameScreen", "Content/ProgressPanel/Mission"), "Mission 3");
  EXPECT_EQ(LabelAt("GameScreen", "Content/TeamPanel/Current"), "5");
  EXPECT_EQ(LabelAt("GameScreen", "Content/TeamPanel/Max"), "12");
  // The number of pick-ups listed for the level, not an amount of money; it is the divisor for the
  // bar.
  EXPECT_EQ(Hud()->startMoney, 10);
  EXPECT_EQ(Bar()->Value(), 0.0f);

  Crew::OnUpdateCurrentPlayers().Invoke(7);
  EXPECT_EQ(LabelAt("GameScreen", "Content/TeamPanel/Current"), "7");

  // The amount goes to the label only. For the bar any pick-up counts as one, so 50 moves it by
  // 1/10 = 0.1, not by 50.
  Money::OnUpdateCash().Invoke(50);
  EXPECT_EQ(LabelAt("GameScreen", "Content/ProgressPanel/MoneyAdd"), "50");
  // Past half of the 0.1 target after 0.2 s, although up to a second more is allowed for the rest:
  // the movement slows towards its end.
  StepSeconds(0.2);
  EXPECT_GT(Bar()->Value(), 0.05f) << "fast at first";
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Bar()->Value(), 0.1f) << "a tenth of the bar for one of ten pick-ups";

  // Showing it again after a pause keeps the level's progress.
  Controller()->SetState(EGameState::GAME_PAUSE, false);
  StepSeconds(1.6);
  Controller()->SetState(EGameState::GAME_ACTIVE, false);
  // Read without a step after the state change, so a reset done on showing would be seen here as
  // 0.
  EXPECT_FLOAT_EQ(Bar()->Value(), 0.1f);
  EXPECT_EQ(Hud()->currentMoney, 1);
}

// The first movement is caught part way, so a second pick-up has to take over from a value between
// 0 and 0.1.
TEST_F(HudTest, ASecondPickUpContinuesFromWhereTheBarStands) {
  LoadPreview();
  Play(3, 3);
  // The two amounts differ so that the label tells which pick-up was shown last.
  Money::OnUpdateCash().Invoke(5);
  StepSeconds(0.1);
  const float reached = Bar()->Value();
  ASSERT_GT(reached, 0.0f);
  ASSERT_LT(reached, 0.1f);
  Money::OnUpdateCash().Invoke(7);
  // One frame is enough to reveal a restart from zero, which would put the bar below the value
  // reached.
  Step();
  EXPECT_GE(Bar()->Value(), reached);
  EXPECT_EQ(Hud()->currentMoney, 2);
  EXPECT_EQ(LabelAt("GameScreen", "Content/ProgressPanel/MoneyAdd"), "7");
  StepSeconds(1.2);
  // Two pick-ups out of ten: 2/10 = 0.2, with nothing lost from the interrupted movement.
  EXPECT_FLOAT_EQ(Bar()->Value(), 0.2f);
}

TEST_F(HudTest, WithoutListedPickUpsTheBarGoesToFull) {
  LoadPreview();
  // Must come before Play, because the HUD takes its pick-up count when it is shown. With a count
  // of 0 there is no share to work out, and one pick-up is expected to fill the bar.
  CashController::Instance()->money.clear();
  Play(3, 3);
  EXPECT_EQ(Hud()->startMoney, 0);
  Money::OnUpdateCash().Invoke(10);
  StepSeconds(1.2);
  EXPECT_EQ(Bar()->Value(), Bar()->MaxValue());
}

TEST_F(HudTest, WinAndLossBecomeGameStates) {
  // The scene is loaded again for each outcome, so the second pass does not start from the first
  // one's result state. Both events change the state within the call, with no step needed.
  for (bool win : {true, false}) {
    LoadPreview();
    Play(3, 3);
    if (win) {
      Finish::OnWin().Invoke();
    } else {
      Crew::OnLose().Invoke();
    }
    EXPECT_EQ(State(), win ? EGameState::GAME_RESULT_WIN : EGameState::GAME_RESULT_FAILED);
  }
}

TEST_F(HudTest, PauseButtonPausesTheFightFirstAndEvenWhenThePauseIsRefused) {
  LoadPreview();
  GameData::Instance()->SetGameStage2();
  GameObject* memberObject = Create("Member");
  auto* body = memberObject->AddComponent<Rigidbody>();
  auto* member = memberObject->AddComponent<Player>();
  // The player is built bare, so its body is wired by hand; the freeze is observed through this
  // body.
  member->playerRB = body;
  Crew::Instance()->currentPlayers.emplace_back(member);
  Button* pause = At<Button>("GameScreen", "Content/PauseButton");

  // Fired on the button itself, since the HUD is closed in the menu and not there to be tapped.
  // The body ends up frozen although the state stays MAIN_MENU.
  pause->onClick.Invoke();  // in the menu the pause is refused
  EXPECT_EQ(State(), EGameState::MAIN_MENU);
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeAll);

  // Cleared so that the second freeze can be told from the first.
  body->SetConstraints(RigidbodyConstraints::None);
  Controller()->SetState(EGameState::GAME_ACTIVE, false);
  StepSeconds(1.6);
  RigidbodyConstraints seenAtPause = RigidbodyConstraints::None;
  // Records the constraints at the moment of the change. If the freeze came after the state
  // change, this would still read None.
  Controller()->onStateChange.Add(this, [&](EGameState) { seenAtPause = body->Constraints(); });
  Haptics::ResetCounts();
  Tap(*pause);
  EXPECT_EQ(State(), EGameState::GAME_PAUSE);
  EXPECT_EQ(seenAtPause, RigidbodyConstraints::FreezeAll) << "the fight is frozen before the state changes";
  EXPECT_EQ(Haptics::Count(ImpactKind::Light), 1);
  // The listener refers to local variables, so it has to go before they do.
  Controller()->onStateChange.Remove(this);
}

TEST_F(HudTest, TouchAreaForwardsPressesAndFadesTheTutorialOnTheFirstOnly) {
  LoadPreview(4);
  // Reports the level start, which the test reads back from the log.
  Create("Social")->AddComponent<SocialAnalyticsManager>();
  for (const char* key : {"GameDraggingStart", "GameDraggingEnd"})
    EventsManager::Instance().Subscribe(key, &ear_, false);
  Play(3, 3);
  StepSeconds(1.6);
  auto* tutorial = At<CanvasGroup>("GameScreen", "Content/TouchArea/Tutorial");
  auto* listener = At<ButtonPointerListener>("GameScreen", "Content/TouchArea");
  ASSERT_EQ(tutorial->Alpha(), 1.0f);

  LogCapture log;
  const Vec2 empty{270, 200};  // lower middle of the screen, clear of every control
  PressAt(empty);
  EXPECT_EQ(ear_.keys, std::vector<std::string>{"GameDraggingStart"});
  EXPECT_EQ(log.Count("level_start: 4"), 1);
  // About half way through a fade of roughly one second; the further 0.6 s after the release
  // brings it to 0, so letting go does not stop it.
  StepSeconds(0.5);
  EXPECT_GT(tutorial->Alpha(), 0.3f);
  EXPECT_LT(tutorial->Alpha(), 0.7f);
  ReleaseAt(empty);
  EXPECT_EQ(ear_.keys, (std::vector<std::string>{"GameDraggingStart", "GameDraggingEnd"}));
  StepSeconds(0.6);
  EXPECT_EQ(tutorial->Alpha(), 0.0f);

  // Kept to show that later presses start no new fade: the listener must still hold this same
  // handle.
  const RoutineHandle fade = listener->tutorialC;
  for (int i = 0; i < 3; ++i) TapAt(empty);
  // Two keys from the first press and release, plus three taps of two keys each: 2 + 3 * 2 = 8.
  EXPECT_EQ(ear_.keys.size(), 8u);
  EXPECT_EQ(log.Count("level_start: 4"), 1) << "the start is reported on the first press only";
  EXPECT_EQ(listener->tutorialC, fade);
  EXPECT_EQ(tutorial->Alpha(), 0.0f);
}

TEST_F(HudTest, ATouchAreaWithoutATutorialOnlyForwards) {
  LoadPreview();
  // Present so that the missing level_start line below is due to the touch area and not to an
  // absent manager.
  Create("Social")->AddComponent<SocialAnalyticsManager>();
  EventsManager::Instance().Subscribe("GameDraggingStart", &ear_, false);
  Play(3, 3);
  StepSeconds(1.6);
  auto* listener = At<ButtonPointerListener>("GameScreen", "Content/TouchArea");
  ASSERT_NE(listener, nullptr);
  // Removing the tutorial takes away the fade and the start report with it; the press is still
  // sent on.
  listener->tutorial = nullptr;
  LogCapture log;
  TapAt({270, 200});
  // Only the start key is subscribed here, so the tap's release adds nothing.
  EXPECT_EQ(ear_.keys.size(), 1u);
  EXPECT_FALSE(listener->tutorialC);
  EXPECT_FALSE(log.Contains("level_start: 3"));
}

}  // namespace
