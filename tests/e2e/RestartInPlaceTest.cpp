// Swapping the level for a fresh copy without reloading the game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "crowd/CrowdMoveController.h"
#include "crowd/MobileInputHandler.h"
#include "e2e/GameSceneFixture.h"
#include "game/CameraFollow.h"
#include "game/Runtime.h"

namespace {

using Tallow::Game::EGameState;

class RestartInPlaceTest : public testing_support::GameSceneFixture {};

// For each level from 1 to 12: play for a while, swap the level, check that the new objects refer
// to each other, then win it.
TEST_F(RestartInPlaceTest, EveryLevelRestartedInPlayIsStillWinnable) {
  for (int level = 1; level <= 12; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    StartAtLevel(level);
    ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && World().Clock().time > 3; }));
    // The Ref tests false once its object is gone, which a raw pointer could not show.
    const engine::Ref<Crew> oldCrew = TheCrew();
    World().FindObjectOfType<Runtime>()->RestartScene();
    Step(3);
    ASSERT_FALSE(oldCrew) << "the old level is gone";
    Crew* crew = TheCrew();
    ASSERT_NE(crew, nullptr);
    EXPECT_EQ(Crew::Instance(), crew) << "the new level's team manager is the one in service";
    ASSERT_FALSE(crew->currentPlayers.empty()) << "the team is set up";
    for (const auto& member : crew->currentPlayers) {
      ASSERT_TRUE(member);
      EXPECT_EQ(member->mobileInputHandler.Get(), crew->_mobileInputHandler.Get()) << "members follow the new drag";
    }
    auto* anchor = World().FindObjectOfType<CrowdMoveController>();
    ASSERT_NE(anchor, nullptr);
    // A camera still holding the old level's anchor would fail this comparison of addresses.
    EXPECT_EQ(World().FindObjectOfType<CameraFollow>()->target.Get(), &anchor->GetTransform());
    const size_t before = crew->currentPlayers.size();
    // The peak is tracked during play because members can be lost before the win. A team that goes
    // from 5 to 9 and ends with 4 has still recruited.
    size_t most = before;
    bot = std::make_unique<AutoplayBot>(World());  // a fresh run along the route
    ASSERT_TRUE(PlayUntil([&] {
      most = std::max(most, crew->currentPlayers.size());
      return State() == EGameState::GAME_RESULT_WIN;
    })) << "the restarted level is won";
    EXPECT_GT(most, before) << "recruiting worked";
  }
}

}  // namespace
