// Pausing the real game scene: what stands still, what carries on, and what
// is there when play goes on.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "crowd/CrowdMoveController.h"
#include "crowd/Finish.h"
#include "e2e/GameSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/Screens/Game/Pause/UIGamePauseScreen.h"
#include "ui/Screens/Game/UIGameScreen.h"

namespace {

using Tallow::Game::EGameState;

/// Everything of the level a player could see change or that could score: every
/// object's placement, every animation's state and time, the counters.
std::vector<std::string> LevelPicture(engine::World& world, GameData* data, Crew* crew) {
  std::vector<std::string> picture;
  char line[256];
  for (engine::GameObject* object : world.Objects()) {
    if (!object->IsLive() || object->IsDestroying() || !object->ActiveInHierarchy()) continue;
    if (object->GetComponent<engine::RectTransform>()) continue;  // the UI may animate
    const engine::Transform& t = object->GetTransform();
    const engine::Vec3 p = t.Position();
    const engine::Quat q = t.Rotation();
    // %a prints each float exactly in hexadecimal, so two lines match only when the values do; %f
    // rounds to six decimals and would hide a drift of 1e-7. snprintf cuts a line that outgrows
    // the buffer and still ends it properly.
    std::snprintf(line, sizeof line, "%s at %a %a %a turned %a %a %a %a", object->Name().c_str(), p.x, p.y, p.z, q.w,
                  q.x, q.y, q.z);
    picture.emplace_back(line);
    // An object can stand still while its animation runs on, so state and time get a line of their
    // own.
    if (const auto* animator = object->GetComponent<engine::Animator>()) {
      std::snprintf(line, sizeof line, "%s plays %s at %a", object->Name().c_str(),
                    animator->CurrentStateName().c_str(), animator->NormalizedTime());
      picture.emplace_back(line);
    }
  }
  // Absent data reads as -1 and an absent crew as 0, so the three counter lines are there in
  // either case and two pictures stay comparable.
  picture.push_back("money " + std::to_string(data ? data->currentMoney : -1));
  picture.push_back("team " + std::to_string(crew ? crew->currentPlayers.size() : 0));
  picture.push_back("haptics " + std::to_string(engine::Haptics::TotalCount()));
  return picture;
}

/// The lines of `after` that `before` does not have: what moved or appeared.
std::string Changes(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::string changes;
  size_t shown = 0;
  for (const std::string& line : after) {
    // Lines are looked up by content, not by index, so a mere change of order in the world's
    // object list is no change.
    if (std::find(before.begin(), before.end(), line) != before.end()) continue;
    // At most eight lines are listed. Later ones leave the text as it is, already non-empty, which
    // is all the callers' comparison with "" needs.
    if (++shown <= 8) changes += "\n  " + line;
  }
  // Something that vanished adds no new line to `after`, so only the sizes give it away. They
  // count picture lines: an object with an animator has two.
  if (before.size() != after.size()) {
    changes += "\n  objects: " + std::to_string(before.size()) + " -> " + std::to_string(after.size());
  }
  return changes;
}

class PauseTest : public testing_support::GameSceneFixture {
 protected:
  void LiftFinger() {
    engine::Input::System().SetPointerDown(false);
    // The release is only set on the input system above; this step lets the game see it.
    Step();
  }
  /// Taps the pause button (unless paused already) and waits for the pause screen's buttons.
  void Pause() {
    if (State() != EGameState::GAME_PAUSE) TapButton("PauseButton");
    // A failed ASSERT in a helper ends the helper, not the test that called it, so the checks
    // after the call still run.
    ASSERT_EQ(State(), EGameState::GAME_PAUSE);
    ASSERT_TRUE(WaitUntil([&] { return World().Find("ContinueButton") != nullptr; }, 5));
    Step(80);  // the buttons pop in
  }
  void Continue() {
    TapButton("ContinueButton");
    // This proves only that the pause state is left. The panel may still be fading out with time
    // at a standstill, and a result held back by the pause may be the state that follows.
    ASSERT_NE(State(), EGameState::GAME_PAUSE);
  }
  engine::Slider* MoneyBar() {
    // The bar is looked up on each call, so no pointer is kept across a pause. Null means it is
    // not in the scene now, which callers wait out or assert on.
    engine::GameObject* bar = World().Find("MoneyBar");
    return bar ? bar->GetComponent<engine::Slider>() : nullptr;
  }
};

TEST_F(PauseTest, TheMoneyBarKeepsItsProgressOverAPause) {
  StartAtLevel(1);
  auto* hud = World().FindObjectOfType<Tallow::UI::Screens::Game::UIGameScreen>();
  ASSERT_TRUE(PlayUntil([&] {
    // The screen is looked up again on each try, since it may not exist yet when the level has
    // just started.
    hud = World().FindObjectOfType<Tallow::UI::Screens::Game::UIGameScreen>();
    return hud && hud->currentMoney >= 2;
  }));
  // With the finger up the crowd stops, so no further coin changes the count between the two
  // readings.
  LiftFinger();
  Step(90);  // the bar settles
  ASSERT_NE(MoneyBar(), nullptr);
  const float bar = MoneyBar()->Value();
  const int pickUps = hud->currentMoney;
  // A bar at zero would match one that the pause had reset, so the comparison needs some progress
  // first.
  ASSERT_GT(bar, 0);
  Pause();
  Continue();
  ASSERT_TRUE(WaitUntil([&] { return MoneyBar() != nullptr; }, 5));
  // The same 90 steps as before the first reading, so that two settled values are compared and not
  // one in mid-animation.
  Step(90);
  EXPECT_EQ(hud->currentMoney, pickUps);
  EXPECT_FLOAT_EQ(MoneyBar()->Value(), bar);
}

// Each case plays to a moment when much is in motion, pauses, and compares pictures eight seconds
// apart. The same first picture then has to differ one second after Continue, which shows that the
// comparison can see motion at all.
TEST_F(PauseTest, APausedLevelStandsStillWhileThePauseScreenAnimates) {
  const auto walkingToTheFinish = [&] {
    for (const auto& member : TheCrew()->currentPlayers) {
      if (member && member->finishGame) return true;
    }
    return false;
  };
  const struct {
    const char* name;
    int level;
    std::function<bool()> moment;
  } cases[] = {
      {"cannons, automatic traps, patrols and vision cones", 11, [&] { return World().Clock().time > 6; }},
      {"the arena won, members walking to the finish", 1, walkingToTheFinish},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartAtLevel(c.level);
    // The state is tested first, so a case's moment is only asked about while play is on.
    ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && c.moment(); }));
    // Pause() would wait for the buttons and 80 more steps, and anything moving meanwhile would
    // already be in the first picture. The bare tap lets the picture be taken one step into the
    // pause.
    TapButton("PauseButton");
    ASSERT_EQ(State(), EGameState::GAME_PAUSE);
    Step();
    const std::vector<std::string> paused = LevelPicture(World(), Data(), TheCrew());
    StepSeconds(8);
    EXPECT_EQ(Changes(paused, LevelPicture(World(), Data(), TheCrew())), "");
    engine::GameObject* screen = World().Find("PauseScreen");
    ASSERT_NE(screen, nullptr);
    const auto* fade = screen->GetComponentInChildren<engine::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    // Full alpha shows that the UI's animation ran during the same eight seconds in which the
    // level stood still.
    EXPECT_FLOAT_EQ(fade->Alpha(), 1) << "the pause screen fades in";
    Step(80);
    Continue();
    StepSeconds(1);
    EXPECT_NE(Changes(paused, LevelPicture(World(), Data(), TheCrew())), "") << "play goes on after Continue";
  }
}

TEST_F(PauseTest, BehindTheMainMenuTheLevelWaitsForStart) {
  StartAtLevel(11);
  ASSERT_EQ(State(), EGameState::MAIN_MENU);
  Step();
  const std::vector<std::string> waiting = LevelPicture(World(), Data(), TheCrew());
  StepSeconds(8);
  EXPECT_EQ(Changes(waiting, LevelPicture(World(), Data(), TheCrew())), "");
  // Without this check the level could also seem to wait because the menu never opened or play had
  // already begun.
  EXPECT_TRUE(World().Find("StartButton")) << "the menu is up";
}

TEST_F(PauseTest, AResultThatFallsDueInThePauseArrivesOnContinue) {
  const struct {
    const char* name;
    // Both events are reached through plain functions that return a reference, so a function
    // pointer is enough to let the two results share one test body.
    engine::Event<>& (*result)();
    EGameState state;
  } cases[] = {{"win", Finish::OnWin, EGameState::GAME_RESULT_WIN},
               {"loss", Crew::OnLose, EGameState::GAME_RESULT_FAILED}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartAtLevel(1);
    ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && World().Find("TouchArea"); }));
    Step(100);  // the HUD has faded in
    TapButton("PauseButton");
    ASSERT_EQ(State(), EGameState::GAME_PAUSE);
    c.result().Invoke();  // told once, as the finish and the team tell it, while the HUD still listens
    EXPECT_EQ(State(), EGameState::GAME_PAUSE) << "the pause holds";
    // The state is already paused, so this taps nothing and only waits until Continue can be
    // pressed.
    Pause();
    Continue();
    ASSERT_TRUE(WaitUntil([&] { return State() == c.state; }, 1));
  }
}

TEST_F(PauseTest, LosingTheWindowFocusPausesPlayAndLetsGo) {
  StartAtLevel(1);
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // behind the main menu there is nothing to pause
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Step();
  EXPECT_EQ(State(), EGameState::MAIN_MENU);
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && World().Find("TouchArea"); }));
  Step(100);
  // The finger has to be down first, or finding it up after the focus loss would prove nothing.
  ASSERT_TRUE(PlayUntil([&] { return engine::Input::System().PointerHeld(); }, 5)) << "the bot drags";
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // The pointer is checked before any step: the window event itself releases it, while the pause
  // is only looked for one step later.
  EXPECT_FALSE(engine::Input::System().PointerHeld());
  Step();
  EXPECT_EQ(State(), EGameState::GAME_PAUSE);
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // coming back shows the pause screen, it does not play on by itself
  Pause();
  Continue();
  EXPECT_EQ(State(), EGameState::GAME_ACTIVE);
}

TEST_F(PauseTest, PlayWaitsForThePausePanelThenTakesTheHeldFinger) {
  StartAtLevel(1);
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && World().Find("TouchArea"); }));
  // Ends the bot's drag, so the crowd is at rest and the finger that goes down later is the test's
  // own.
  LiftFinger();
  Step(100);  // the play screen fades in
  auto* panel = World().FindObjectOfType<Tallow::UI::Screens::Game::Pause::UIGamePauseScreen>();
  engine::Transform& anchor = World().FindObjectOfType<CrowdMoveController>()->GetTransform();
  Pause();
  Continue();
  // A finger goes down and drags up the screen while the panel still fades out.
  engine::InputSystem& input = engine::Input::System();
  input.SetPointerPosition({270, 300});
  input.SetPointerDown(true);
  // A step between the press and the move makes them two frames, so the game sees a drag and not a
  // press at the final spot.
  Step();
  input.SetPointerPosition({270, 400});
  const engine::Vec3 waiting = anchor.Position();
  int coveredFrames = 0;
  // The limit of 300 frames ends the loop if the panel never closes.
  while (panel->ScreenState() != Tallow::UI::Screens::EScreenState::CLOSE && coveredFrames < 300) {
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "no play under the panel, frame " << coveredFrames;
    Step();
    ++coveredFrames;
  }
  // Had the panel closed at once, the loop would have checked no frame and passed; this makes sure
  // that the wait was really tested.
  EXPECT_GT(coveredFrames, 30) << "the panel keeps its fade";
  EXPECT_EQ(anchor.Position(), waiting);
  for (int frame = 1; frame <= 30; ++frame) {  // the finger goes on up the screen
    // The finger climbs 3 a frame, from 403 to 490, and is never pressed anew: the press made
    // during the fade has to be enough.
    input.SetPointerPosition({270, 400.0f + 3 * frame});
    Step();
  }
  EXPECT_GT(anchor.Position().z, waiting.z + 1) << "the finger held since the fade steers the crowd forward";
}

TEST_F(PauseTest, ASecondEscapeDuringAFadeDoesWhatItSays) {
  StartAtLevel(1);
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && World().Find("TouchArea"); }));
  LiftFinger();
  Step(100);
  engine::InputSystem& input = engine::Input::System();
  const auto escape = [&] {
    // Down and up are both set before the step, so the game has to notice a press whose key is
    // already up when the frame runs.
    input.SetKey(engine::KeyCode::Escape, true);
    input.SetKey(engine::KeyCode::Escape, false);
    Step();
  };
  escape();
  ASSERT_EQ(State(), EGameState::GAME_PAUSE);
  Step(20);  // the pause panel has not shown yet
  escape();
  EXPECT_EQ(State(), EGameState::GAME_ACTIVE) << "a second Escape while it fades in continues";
  Step(20);  // the panel goes again, the level still waits
  // The state is already active here while time still stands: the state changes with the key, the
  // time scale only once the panel is gone.
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  escape();
  EXPECT_EQ(State(), EGameState::GAME_PAUSE) << "an Escape while it fades out pauses again";
  // Waits for the panel to be fully up, so the last Escape is tried on an open screen, not on a
  // fading one.
  Pause();
  escape();
  EXPECT_EQ(State(), EGameState::GAME_ACTIVE);
  ASSERT_TRUE(WaitUntil([] { return engine::Time::TimeScale() == 1.0f; }, 5)) << "and play goes on";
}

}  // namespace
