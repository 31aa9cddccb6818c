/*
 * Plays back input written as text in the real game scene and checks where the crowd and the game
 * state end up. A replay is started from the text, run to chosen frames where the test looks at
 * the world, and then run to its end line. Whole runs are compared through a digest of the world,
 * so another test changes one part of the state at a time to show that the digest notices it. The
 * last test needs no scene: it reads recording headers, both refused and accepted, and writes one
 * back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "crowd/CrowdMoveController.h"
#include "digest/GameStateDigest.h"
#include "e2e/GameSceneFixture.h"
#include "record/RecordingHeader.h"

namespace {

using Tallow::Game::EGameState;

class RecordedPlayTest : public testing_support::GameSceneFixture {
 protected:
  engine::Vec3 Anchor() {
    auto* mover = World().FindObjectOfType<CrowdMoveController>();
    // A fatal ASSERT cannot be used in a function that returns a value, so a missing controller is
    // recorded as a failure and the origin is returned instead of following a null pointer.
    EXPECT_NE(mover, nullptr);
    return mover ? mover->GetTransform().Position() : engine::Vec3{0, 0, 0};
  }
};

// Written by hand: press Start, hold a finger on the play screen and drag it
// up, as a player steers the crowd forward; let go, pause and continue.
constexpr const char* kStartDragPause =
    "version by hand\n"
    "seed 1\n"
    "level 1\n"
    "scene GameScene\n"
    "30 press 270 192   # Start\n"
    "31 release\n"
    "100 press 270 336\n"
    "101 move 270 360\n"
    "102 move 270 380\n"
    "300 release\n"
    "400 press 52 902   # pause\n"
    "401 release\n"
    "500 press 270 405  # Continue\n"
    "501 release\n"
    "end 520\n";

TEST_F(RecordedPlayTest, AHandWrittenRecordingStartsSteersPausesAndContinues) {
  StartReplay(kStartDragPause);
  ReplayUntil(30);
  // The press on Start belongs to frame 30, and the menu is still up: the replay stops before that
  // frame's input has taken effect.
  EXPECT_EQ(State(), EGameState::MAIN_MENU);
  ReplayUntil(100);
  ASSERT_EQ(State(), EGameState::GAME_ACTIVE);
  const engine::Vec3 before = Anchor();
  ReplayUntil(300);
  const engine::Vec3 dragged = Anchor();
  EXPECT_GT(dragged.z - before.z, 2.0f) << "the crowd runs forward under the drag";
  // Thirty frames after the release let the crowd come to rest; from there to frame 400 it may
  // drift less than 0.05.
  ReplayUntil(330);
  const engine::Vec3 released = Anchor();
  ReplayUntil(400);
  EXPECT_LT(engine::Magnitude(Anchor() - released), 0.05f) << "the crowd stays once the finger is up";
  EXPECT_EQ(State(), EGameState::GAME_ACTIVE);
  ReplayUntil(420);
  EXPECT_EQ(State(), EGameState::GAME_PAUSE);
  ReplayToEnd();
  // The replay stops at the frame given by the recording's end line.
  EXPECT_EQ(ReplayFrame(), 520u);
  EXPECT_EQ(State(), EGameState::GAME_ACTIVE);
}

// A replay started in a world that has played before (as a test replaying
// twice does) ends as the first: neither the fixed steps' phase nor the physics
// engine's upkeep carries over the scene load.
TEST_F(RecordedPlayTest, ASecondReplayInTheSameWorldEndsAsTheFirst) {
  StartReplay(kStartDragPause);
  ReplayToEnd();
  // The digest is taken before the odd step below, so that step can only affect what the second
  // replay starts from.
  const uint64_t first = GameStateDigest(World());
  Step(1, 0.013);  // the clock stops part-way into a fixed step
  StartReplay(kStartDragPause);
  ReplayToEnd();
  EXPECT_EQ(GameStateDigest(World()), first);
}

TEST_F(RecordedPlayTest, TheStateDigestTakesInEveryPartItNames) {
  StartAtLevel(1);
  // More than one member is needed because the team size case removes the last one and should
  // leave a team behind.
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_ACTIVE && TheCrew()->currentPlayers.size() > 1; }));
  const std::vector<Enemy*> enemies = World().FindObjectsOfType<Enemy>();
  ASSERT_FALSE(enemies.empty());
  const uint64_t digest = GameStateDigest(World());
  // Two digests of an untouched world agree, so a difference found below comes from the change
  // made there.
  EXPECT_EQ(GameStateDigest(World()), digest);
  // A 64-bit digest fills 16 hexadecimal digits, which with the six characters of "state " makes
  // 22.
  EXPECT_EQ(GameStateLine(World()).size(), std::string("state ").size() + 16);

  // Moves a transform by a thousandth and returns the undo. The old position is captured by value,
  // as the undo outlives this call, and is put back as saved: adding and then subtracting 0.001 in
  // floats may not give the same bits.
  auto nudge = [](engine::Transform& transform) {
    const engine::Vec3 local = transform.LocalPosition();
    transform.SetLocalPosition(local + engine::Vec3{0, 0, 0.001f});
    return std::function<void()>([&transform, local] { transform.SetLocalPosition(local); });
  };
  auto* controller = World().FindObjectOfType<Tallow::Game::GameStateController>();
  const struct {
    const char* part;
    std::function<std::function<void()>()> change;  // changes one part, returns its undo
  } parts[] = {
      {"state",
       [&] {
         controller->SetState(EGameState::GAME_PAUSE, true);
         // Active is the state in which the PlayUntil above ended, so setting it again restores
         // what the digest was taken from.
         return std::function<void()>([&] { controller->SetState(EGameState::GAME_ACTIVE, true); });
       }},
      {"level",
       [] {
         ++GameData::Level;
         return std::function<void()>([] { --GameData::Level; });
       }},
      {"total money",
       [&] {
         Data()->totalMoney += 1;
         return std::function<void()>([&] { Data()->totalMoney -= 1; });
       }},
      {"level money",
       [&] {
         Data()->currentMoney += 1;
         return std::function<void()>([&] { Data()->currentMoney -= 1; });
       }},
      {"team size",
       [&] {
         // Copied before it is popped and held by the undo, which puts the same member back at the
         // end, where the next case looks for it.
         const engine::Ref<Player> last = TheCrew()->currentPlayers.back();
         TheCrew()->currentPlayers.pop_back();
         return std::function<void()>([&, last] { TheCrew()->currentPlayers.push_back(last); });
       }},
      {"last member's position", [&] { return nudge(TheCrew()->currentPlayers.back()->GetTransform()); }},
      {"last enemy's position", [&] { return nudge(enemies.back()->GetTransform()); }},
  };
  for (const auto& part : parts) {
    const std::function<void()> undo = part.change();
    // No step runs between the change, the digest and the undo, so the game cannot react and the
    // change is the only difference.
    EXPECT_NE(GameStateDigest(World()), digest) << part.part;
    undo();
    // The undo has to restore the digest exactly, or the next part would differ for the wrong
    // reason.
    EXPECT_EQ(GameStateDigest(World()), digest) << part.part;
  }
}

// Refused headers come first: a missing field is reported without a line, a bad value or unknown
// field with its line. After that a header with optional fields is read, written and read again.
TEST(RecordingHeaderTest, ABadHeaderIsRefusedNamingTheLineAndTheField) {
  const std::string complete = "version v\nseed 1\nlevel 1\nscene GameScene\n";
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"seed 1\nlevel 1\nscene GameScene\nend 5\n", "play.txt: missing header field version"},
      {"version v\nlevel 1\nscene GameScene\nend 5\n", "play.txt: missing header field seed"},
      {"version v\nseed 1\nscene GameScene\nend 5\n", "play.txt: missing header field level"},
      {"version v\nseed 1\nlevel 1\nend 5\n", "play.txt: missing header field scene"},
      {"version v\nseed -1\nlevel 1\nscene S\nend 5\n",
       "play.txt:2: field seed: '-1' is not a whole number from 0 to 9223372036854775807"},
      {"version v\nseed 1\nlevel 0\nscene S\nend 5\n",
       "play.txt:3: field level: '0' is not a whole number from 1 to 100000"},
      {"version v\nseed 1\nlevel 2147483647\nscene S\nend 5\n",
       "play.txt:3: field level: '2147483647' is not a whole number from 1 to 100000"},
      {complete + "money lots\nend 5\n", "play.txt:5: field money: 'lots' is not a whole number from 0 to 2147483647"},
      {complete + "levels 1.5\nend 5\n", "play.txt:5: field levels: '1.5' is not a whole number from 1 to 100000"},
      {complete + "crowd 5001\nend 5\n", "play.txt:5: field crowd: '5001' is not a whole number from 1 to 5000"},
      {complete + "speed 2\nend 5\n",
       "play.txt:5: unknown header field 'speed' (version, seed, level, money, scene, screen, levels, crowd)"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<engine::InputRecording> recording = engine::InputRecording::Parse(c.text, "play.txt", error);
    // Parsing has to succeed even for these texts: the header fields are judged by Read, so the
    // message compared below is its own.
    ASSERT_TRUE(recording) << error;
    EXPECT_FALSE(RecordingHeader::Read(*recording, "play.txt", error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }

  std::string error;
  const auto recording =
      engine::InputRecording::Parse(complete + "money 40\nlevels 3\ncrowd 24\nend 5\n", "play.txt", error);
  ASSERT_TRUE(recording) << error;
  const std::optional<RecordingHeader> header = RecordingHeader::Read(*recording, "play.txt", error);
  ASSERT_TRUE(header) << error;
  EXPECT_EQ(header->version, "v");
  EXPECT_EQ(header->money, 40);
  EXPECT_EQ(header->levels, 3);
  EXPECT_EQ(header->crowd, 24);
  engine::InputRecording written;
  header->WriteInto(written);
  const auto reread = engine::InputRecording::Parse(written.Text(), "again", error);
  ASSERT_TRUE(reread) << error;
  // Optionals are compared here, so a second read that fails gives an empty one and does not equal
  // the header either.
  EXPECT_EQ(RecordingHeader::Read(*reread, "again", error), header);
}

}  // namespace
