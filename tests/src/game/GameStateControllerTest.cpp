/*
 * Exercises the game's state machine: which transitions are accepted, when handlers run and what
 * forcing does. Started subscribes a handler before the first frame, so the forced entry into the
 * main menu is recorded too. The handler stores the new state and, beside it, what the controller
 * reports at that moment, which lets the tests check the order of notification and assignment.
 */
#include <gtest/gtest.h>

#include "game/GameStateController.h"
#include "support/WorldFixture.h"

namespace {

using Tallow::Game::EGameState;
using Tallow::Game::GameStateController;

class GameStateControllerTest : public testing_support::WorldFixture {
 protected:
  GameStateController* Started() {
    GameStateController* controller = GameStateController::Instance();
    // Must be added before the Step below, or the opening MAIN_MENU change would be missed.
    controller->onStateChange.Add(this, [this, controller](EGameState state) {
      seen.push_back(state);
      stateDuringChange.push_back(controller->State());
    });
    Step();  // Start forces MAIN_MENU
    return controller;
  }
  std::vector<EGameState> seen;
  std::vector<EGameState> stateDuringChange;
};

// SetState returns whether the change was accepted. Refused requests, including one for the state
// already active, add nothing to the recorded list.
TEST_F(GameStateControllerTest, StartsInTheMainMenuAndFollowsTheTable) {
  GameStateController* controller = Started();
  EXPECT_EQ(controller->State(), EGameState::MAIN_MENU);
  EXPECT_EQ(seen, (std::vector<EGameState>{EGameState::MAIN_MENU}));
  EXPECT_FALSE(controller->SetState(EGameState::GAME_PAUSE, false));
  EXPECT_TRUE(controller->SetState(EGameState::GAME_ACTIVE, false));
  EXPECT_FALSE(controller->SetState(EGameState::GAME_ACTIVE, false));
  EXPECT_TRUE(controller->SetState(EGameState::GAME_PAUSE, false));
  EXPECT_EQ(stateDuringChange.back(), EGameState::GAME_ACTIVE);  // handlers see the old state
  EXPECT_EQ(seen, (std::vector<EGameState>{EGameState::MAIN_MENU, EGameState::GAME_ACTIVE, EGameState::GAME_PAUSE}));
}

TEST_F(GameStateControllerTest, TransitionTable) {
  const EGameState all[] = {EGameState::NONE,       EGameState::MAIN_MENU,       EGameState::GAME_ACTIVE,
                            EGameState::GAME_PAUSE, EGameState::GAME_RESULT_WIN, EGameState::GAME_RESULT_FAILED};
  // Rows are the current state and columns the requested one, both in the order of the list above.
  // Row 2, for instance, lets GAME_ACTIVE go to pause, win or failed, but not to itself.
  const bool allowed[6][6] = {
      {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 1},
      {0, 1, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0},
  };
  GameStateController* controller = Started();
  for (int from = 0; from < 6; ++from) {
    for (int to = 0; to < 6; ++to) {
      // Forcing skips the table, so the starting state is set anew before each check, whatever the
      // previous check left behind.
      controller->SetState(all[from], true);
      EXPECT_EQ(controller->SetState(all[to], false), allowed[from][to]) << from << " -> " << to;
    }
  }
  controller->SetState(EGameState::GAME_ACTIVE, true);
  // A value outside the enum is refused as an ordinary target, but can still be forced in.
  EXPECT_FALSE(controller->SetState(static_cast<EGameState>(99), false));
  controller->SetState(static_cast<EGameState>(99), true);
  EXPECT_TRUE(controller->SetState(EGameState::GAME_PAUSE, false));  // unknown current value allows all
}

TEST_F(GameStateControllerTest, ForcingCallsHandlersEvenForTheSameState) {
  GameStateController* controller = Started();
  seen.clear();
  EXPECT_TRUE(controller->SetState(EGameState::MAIN_MENU, true));
  EXPECT_EQ(seen, (std::vector<EGameState>{EGameState::MAIN_MENU}));
}

}  // namespace
