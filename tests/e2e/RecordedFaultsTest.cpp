// Recorded plays, written by hand as a person would, against the faults a
// player meets: a pause that lets the level run on, a death behind the pause
// screen, a focus loss, a restart that leaves the level unwinnable.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "digest/GameStateDigest.h"
#include "e2e/GameSceneFixture.h"
#include "engine/platform/Input.h"
#include "game/Runtime.h"
#include "level/Money.h"

namespace {

using Tallow::Game::EGameState;

// Every play's header. On its default 540 x 960 screen Start is at 270 192,
// the pause button at 52 902, Continue at 270 405 and restart at 270 302.
constexpr const char* kHeader =
    "version by hand\n"
    "seed 1\n"
    "scene GameScene\n";

class RecordedFaultsTest : public testing_support::GameSceneFixture {
 protected:
  /// The digest, then where every team member, enemy and coin stands.
  std::vector<std::string> Positions() {
    std::vector<std::string> lines{GameStateLine(World())};
    char line[160];
    const auto add = [&](const char* what, const engine::GameObject& object) {
      const engine::Vec3 p = object.GetTransform().Position();
      std::snprintf(line, sizeof line, "%s %s at %a %a %a", what, object.Name().c_str(), p.x, p.y, p.z);
      lines.emplace_back(line);
    };
    for (const auto& member : TheCrew()->currentPlayers) {
      if (member) add("member", member->GetGameObject());
    }
    for (const Enemy* enemy : World().FindObjectsOfType<Enemy>()) add("enemy", enemy->GetGameObject());
    for (const Money* coin : World().FindObjectsOfType<Money>()) add("coin", coin->GetGameObject());
    return lines;
  }
  /// The lines of `now` that differ from `before`'s: what moved, or "".
  static std::string Moved(const std::vector<std::string>& before, const std::vector<std::string>& now) {
    std::string moved;
    for (size_t i = 0; i < now.size(); ++i) {
      if (i >= before.size() || now[i] != before[i]) moved += "\n  " + now[i];
    }
    if (now.size() != before.size())
      moved += "\n  " + std::to_string(before.size()) + " -> " + std::to_string(now.size());
    return moved;
  }
  size_t Team() { return TheCrew() ? TheCrew()->currentPlayers.size() : 0; }
  /// Gives the input back from the replay, for the bot.
  void EndReplay() {
    ReplayToEnd();
    engine::Input::System().ReplayFrom(nullptr);
    bot = std::make_unique<AutoplayBot>(World());
  }
};

TEST_F(RecordedFaultsTest, APausedPlayStandsStillUntilContinue) {
  const struct {
    const char* name;
    std::string recording;
    uint64_t paused;   // a frame the pause screen is up
    uint64_t resumed;  // the first frame after Continue
    bool deathAfter;   // the danger the pause held off strikes once play goes on
  } cases[] = {
      {"the pause button in the middle of a drag, a patrol on its way",
       std::string(kHeader) + "level 11\n"
                              "30 press 270 192    # Start\n"
                              "31 release\n"
                              "100 press 270 336   # drag forward\n"
                              "101 move 270 380\n"
                              "400 release\n"
                              "401 press 52 902    # pause\n"
                              "402 release\n"
                              "1000 press 270 405  # Continue, ten seconds on\n"
                              "1001 release\n"
                              "1100 press 270 336  # and back, clear of the spikes ahead\n"
                              "1101 move 270 292\n"
                              "1300 release\n"
                              "end 1320\n",
       420, 1002, false},
      {"the pause button with the crowd standing in the cannons' fire",
       std::string(kHeader) + "level 11\n"
                              "30 press 270 192\n"
                              "31 release\n"
                              "100 press 270 336\n"
                              "101 move 270 380\n"
                              "340 release         # stop in the crossfire\n"
                              "520 press 52 902    # pause just before a bullet lands\n"
                              "521 release\n"
                              "1200 press 270 405\n"
                              "1201 release\n"
                              "end 1700\n",
       540, 1202, true},
      {"the window's focus lost with the crowd in the cannons' fire",
       std::string(kHeader) + "level 11\n"
                              "30 press 270 192\n"
                              "31 release\n"
                              "100 press 270 336\n"
                              "101 move 270 380\n"
                              "340 release\n"
                              "520 focus lost      # the player looks away\n"
                              "700 focus gained    # and comes back to the pause screen\n"
                              "1200 press 270 405\n"
                              "1201 release\n"
                              "end 1700\n",
       540, 1202, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartReplay(c.recording);
    ReplayUntil(c.paused);
    ASSERT_EQ(State(), EGameState::GAME_PAUSE);
    const size_t team = Team();
    ASSERT_GT(team, 1u);
    const std::vector<std::string> still = Positions();
    for (uint64_t frame = c.paused + 60; frame < c.resumed - 2; frame += 60) {
      ReplayUntil(frame);
      if (Team() != team) {
        ADD_FAILURE() << "a member died behind the pause screen by frame " << frame;
        break;
      }
    }
    EXPECT_EQ(State(), EGameState::GAME_PAUSE);
    EXPECT_EQ(Moved(still, Positions()), "") << "nothing in the level moves while paused";
    ReplayUntil(c.resumed + 1);
    EXPECT_EQ(State(), EGameState::GAME_ACTIVE) << "Continue plays on";
    ReplayToEnd();
    EXPECT_NE(Moved(still, Positions()), "") << "play goes on after Continue";
    if (c.deathAfter) {
      EXPECT_LT(Team(), team) << "the danger held off by the pause was real";
    } else {
      EXPECT_EQ(State(), EGameState::GAME_ACTIVE);
    }
  }
}

TEST_F(RecordedFaultsTest, ALevelRestartedMidLevelIsStillWon) {
  // Each play walks into the first free character, restarts, and then walks
  // into it again on the fresh level.
  const std::string walkIn = std::string(kHeader) +
                             "level 1\n"
                             "30 press 270 192    # Start\n"
                             "31 release\n"
                             "100 press 270 336   # forward: one recruited\n"
                             "101 move 270 380\n"
                             "400 release\n";
  const struct {
    const char* name;
    std::string rest;
    uint64_t restartInPlace;  // the level runtime restarts the level before this frame (0: the recording restarts)
    uint64_t fresh;           // a frame on the fresh level before the walk in
  } cases[] = {
      {"the pause screen's restart button",
       "401 press 52 902    # pause\n"
       "402 release\n"
       "500 press 270 302   # restart\n"
       "501 release\n"
       "600 press 270 192   # Start again\n"
       "601 release\n"
       "700 press 270 336\n"
       "701 move 270 380\n"
       "1000 release\n"
       "end 1010\n",
       0, 650},
      {"in place while paused, then Continue",
       "401 press 52 902\n"
       "402 release\n"
       "600 press 270 405   # Continue\n"
       "601 release\n"
       "700 press 270 336\n"
       "701 move 270 380\n"
       "1000 release\n"
       "end 1010\n",
       500, 650},
      {"in place in play",
       "500 press 270 336\n"
       "501 move 270 380\n"
       "800 release\n"
       "end 810\n",
       450, 480},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartReplay(walkIn + c.rest);
    ReplayUntil(420);
    const size_t recruited = Team();
    const engine::Ref<Crew> oldCrew = TheCrew();
    const int loads = SceneLoads();
    if (c.restartInPlace) {
      ReplayUntil(c.restartInPlace);
      World().FindObjectOfType<Runtime>()->RestartScene();
    }
    ReplayUntil(c.fresh);
    ASSERT_FALSE(oldCrew) << "the old level is gone";
    EXPECT_EQ(SceneLoads(), loads + (c.restartInPlace ? 0 : 1));
    ASSERT_NE(TheCrew(), nullptr);
    const size_t fresh = Team();
    EXPECT_LT(fresh, recruited) << "a fresh team, without the recruit";
    EndReplay();
    EXPECT_GT(Team(), fresh) << "the fresh team follows the drag and recruits";
    EXPECT_EQ(GameData::Level, 1);
    EXPECT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; })) << "the restarted level is won";
  }
}

// A bot run watched in a window goes on when the window loses the focus: the
// bot comes back to the pause screen as a player would, and presses Continue.
TEST_F(RecordedFaultsTest, TheBotContinuesAPauseItDidNotAskFor) {
  StartAtLevel(1);
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && World().Clock().time > 4; }));
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  ASSERT_EQ(State(), EGameState::GAME_PAUSE);
  EXPECT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE; }, 10)) << "the bot presses Continue";
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; })) << "and wins the level";
}

}  // namespace
