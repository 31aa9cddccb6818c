/*
 * Records the changes that input calls make frame by frame, then feeds them back and checks that a
 * game polling the input sees the same thing both times. The fixture turns what can be read after
 * each frame into one line of text, so a live play and its replay compare as two lists of strings.
 * Other tests drive a replay from hand-written text, with positions scaled to another screen size,
 * and check the exact message for each malformed text. The last one takes a recording through a
 * file and back. A recording is handed over by pointer, and a null pointer ends recording or
 * replaying.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/InputRecording.h"
#include "support/WorldFixture.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::InputChange;
using engine::InputRecording;
using engine::KeyCode;

class InputRecordingTest : public testing_support::WorldFixture {
 protected:
  engine::InputSystem& Input() { return World().GetSystem<engine::InputSystem>(); }

  /// What the game can read of the input after each of `frames` frames.
  std::vector<std::string> Watch(int frames, const std::function<void(int)>& beforeFrame) {
    std::vector<std::string> seen;
    for (int frame = 0; frame < frames; ++frame) {
      beforeFrame(frame);
      // beforeFrame runs ahead of the step, so what it sets for frame N shows up in the line for
      // frame N. LivePlay and the expected change list both count on this numbering.
      Step();
      const engine::Vec2 p = Input().PointerPosition();
      std::string line = std::to_string(frame) + ": " + std::to_string(p.x) + "," + std::to_string(p.y) +
                         (Input().PointerHeld() ? " held" : "") +
                         (Input().PointerPressedThisFrame() ? " pressed" : "") +
                         (Input().PointerReleasedThisFrame() ? " released" : "");
      // Held state and this-frame edges are written apart: a key going down gives both " key" and
      // " down" in its first frame, and " key" alone while it stays held.
      for (KeyCode key : {KeyCode::Space, KeyCode::Left, KeyCode::Escape}) {
        if (Input().GetKey(key)) line += " key" + std::to_string(static_cast<int>(key));
        if (Input().GetKeyDown(key)) line += " down" + std::to_string(static_cast<int>(key));
      }
      if (Input().GetGamepadButton(GamepadButton::Start)) line += " start";
      if (Input().GetGamepadButtonDown(GamepadButton::Start)) line += " start-down";
      line += " stick " + std::to_string(Input().Stick().x) + "," + std::to_string(Input().Stick().y);
      if (!Input().Focused()) line += " unfocused";
      // Appended and then cleared, so a focus notice belongs to the one frame in which it was
      // told. A notice sent twice, or a frame late, makes the lines differ.
      line += focusTold;
      focusTold.clear();
      seen.push_back(line);
    }
    return seen;
  }

  // What onFocusChanged told since the last frame was watched.
  std::string focusTold;
  void SetUp() override {
    WorldFixture::SetUp();
    // The callback captures this fixture, which is also the key for removing it, so TearDown has
    // to take it off before the fixture goes away.
    Input().onFocusChanged.Add(this, [this](bool focused) { focusTold += focused ? " told-gained" : " told-lost"; });
  }
  void TearDown() override {
    // Comes before the base TearDown because Input() reaches the system through World().
    Input().onFocusChanged.Remove(this);
    WorldFixture::TearDown();
  }

  static InputRecording ParseOrFail(const std::string& text) {
    std::string error;
    std::optional<InputRecording> recording = InputRecording::Parse(text, "play.txt", error);
    // EXPECT rather than ASSERT, since an ASSERT can't be used in a function that returns a value.
    // After a failure value_or hands back an empty recording, so the caller never dereferences an
    // empty optional.
    EXPECT_TRUE(recording) << error;
    return recording.value_or(InputRecording{});
  }
};

// A live play with taps inside one frame, a still pointer and held keys; then
// its recording, through text and back, replayed after it.
void LivePlay(engine::InputSystem& input, int frame) {
  // Frames without a case, such as 1 and 8, change nothing, and the recording has no entry for
  // them.
  switch (frame) {
    case 0:
      input.SetPointerPosition({10, 20});
      break;
    case 2:
      input.SetPointerPosition({30.25f, 40.1f});
      input.SetPointerDown(true);
      break;
    case 3:
      // The same position set twice in one frame must give a single Move at frame 3.
      input.SetPointerPosition({31, 41});
      input.SetPointerPosition({31, 41});
      break;
    case 4:
      input.SetPointerPosition({31, 41});
      break;  // still: nothing to write
    case 5:
      // The pointer has been held since frame 2 and ends this frame released. Keeping just the
      // final state would lose the tap in between, so the recording needs release, press, release
      // in that order.
      input.SetPointerDown(false);
      input.SetPointerDown(true);
      input.SetPointerDown(false);
      break;
    case 6:
      input.SetKey(KeyCode::Space, true);
      break;
    case 7:
      input.SetKey(KeyCode::Space, true);
      break;  // held: nothing to write
    case 9:
      input.SetKey(KeyCode::Space, false);
      input.SetKey(KeyCode::Left, true);
      // A tap that starts and ends between two steps: Escape is up again before the frame runs,
      // yet both changes are recorded.
      input.SetKey(KeyCode::Escape, true);
      input.SetKey(KeyCode::Escape, false);
      break;
    case 10:
      input.SetGamepadButton(GamepadButton::Start, true);
      input.SetGamepadAxis(GamepadAxis::LeftX, 0.5f);
      break;
    case 11:
      input.SetKey(KeyCode::Left, false);
      input.SetFocused(false);
      input.SetFocused(false);  // already lost: nothing to write
      break;
    case 12:
      input.SetGamepadButton(GamepadButton::Start, false);
      // The -2 is recorded as -1. A stick change carries both axes, so the entry is {0.5, -1} with
      // the x kept from frame 10.
      input.SetGamepadAxis(GamepadAxis::LeftY, -2.0f);  // clamped
      input.SetGamepadAxis(GamepadAxis::LeftX, 0.5f);   // unchanged: nothing to write
      input.SetFocused(true);
      break;
    default:
      break;
  }
}

TEST_F(InputRecordingTest, AReplayFeedsTheGameWhatTheRecordedPlayFedIt) {
  // Frames 0 to 12, which reaches the last case of LivePlay. The recording's end is this count,
  // 13, and not the index of the last frame.
  constexpr int kFrames = 13;
  InputRecording recording;
  recording.Add("seed", "7");
  Input().RecordInto(&recording);
  const std::vector<std::string> live = Watch(kFrames, [&](int frame) { LivePlay(Input(), frame); });
  recording.end = Input().RecordedFrames();
  Input().RecordInto(nullptr);
  EXPECT_EQ(recording.end, static_cast<uint64_t>(kFrames));

  // Only changes are written; a move straight before a press joins it.
  const std::vector<InputChange> expected = {
      {0, InputChange::Kind::Move, {10, 20}, false, KeyCode::Space},
      {2, InputChange::Kind::Press, {30.25f, 40.1f}, true, KeyCode::Space},
      {3, InputChange::Kind::Move, {31, 41}, false, KeyCode::Space},
      {5, InputChange::Kind::Release, {}, false, KeyCode::Space},
      {5, InputChange::Kind::Press, {}, false, KeyCode::Space},
      {5, InputChange::Kind::Release, {}, false, KeyCode::Space},
      {6, InputChange::Kind::KeyDown, {}, false, KeyCode::Space},
      {9, InputChange::Kind::KeyUp, {}, false, KeyCode::Space},
      {9, InputChange::Kind::KeyDown, {}, false, KeyCode::Left},
      {9, InputChange::Kind::KeyDown, {}, false, KeyCode::Escape},
      {9, InputChange::Kind::KeyUp, {}, false, KeyCode::Escape},
      {10, InputChange::Kind::PadDown, {}, false, KeyCode::Space, GamepadButton::Start},
      {10, InputChange::Kind::Stick, {0.5f, 0}, false, KeyCode::Space},
      {11, InputChange::Kind::KeyUp, {}, false, KeyCode::Left},
      {11, InputChange::Kind::FocusLost, {}, false, KeyCode::Space},
      {12, InputChange::Kind::PadUp, {}, false, KeyCode::Space, GamepadButton::Start},
      {12, InputChange::Kind::Stick, {0.5f, -1}, false, KeyCode::Space},
      {12, InputChange::Kind::FocusGained, {}, false, KeyCode::Space},
  };
  // The press at frame 2 carries its position and a true flag in place of a separate Move. The
  // presses and releases of frame 5 have no position, as the pointer didn't move then. Rows that
  // concern no key simply name Space.
  EXPECT_EQ(recording.changes, expected);

  const InputRecording reread = ParseOrFail(recording.Text());
  // Text written from the reread recording must match the first text, so saving a loaded recording
  // again changes nothing.
  EXPECT_EQ(reread.Text(), recording.Text());
  EXPECT_EQ(reread.changes, recording.changes);  // positions come back bit for bit
  EXPECT_EQ(reread.end, recording.end);
  ASSERT_NE(reread.Find("seed"), nullptr);
  EXPECT_EQ(reread.Find("seed")->value, "7");

  // The replay starts from the state the play started from; live input during it is ignored.
  Input().SetGamepadAxis(GamepadAxis::LeftX, 0);
  // The live play left the stick at 0.5, -1, and the first stick change in the recording comes at
  // frame 10, so no earlier entry would centre it. The pointer needs no such reset because frame 0
  // moves it.
  Input().SetGamepadAxis(GamepadAxis::LeftY, 0);
  Input().ReplayFrom(&reread);
  const std::vector<std::string> replayed = Watch(kFrames, [&](int frame) {
    // Each value here goes against the recording at some frame. At frame 0, for example, the
    // recorded play has no pointer down, no Escape, a centred stick and focus, so any live call
    // that got through would change the line.
    Input().SetPointerDown(frame % 2 == 0);
    Input().SetKey(KeyCode::Escape, true);
    Input().SetGamepadAxis(GamepadAxis::LeftY, 1);
    Input().SetFocused(frame > 11);
  });
  EXPECT_EQ(replayed, live);
  Input().ReplayFrom(nullptr);
  // Escape was set to true in every replayed frame without effect. With the replay ended, the same
  // call must take hold, so the ignored calls may not have left the key marked as already down.
  Input().SetKey(KeyCode::Escape, true);
  Step();
  EXPECT_TRUE(Input().GetKey(KeyCode::Escape));
}

TEST_F(InputRecordingTest, HandWrittenLinesAndPositionsScaledToTheScreen) {
  // Besides the changes, the text has a whole-line comment, a trailing comment, doubled spaces and
  // an empty line, all of which the parser has to accept.
  const InputRecording recording = ParseOrFail(
      "# a tap on Start, then a drag\n"
      "scene  GameScene  # the game's first scene\n"
      "screen 270 480\n"
      "\n"
      "1 press 135 100\n"
      "2 release\n"
      "2 move 100 50\n"
      "4 key Space down\n"
      "5 pad South down\n"
      "5 stick -0.25 1\n"
      "6 focus lost\n"
      "7 focus gained\n"
      "end 8\n");
  ASSERT_NE(recording.Find("scene"), nullptr);
  EXPECT_EQ(recording.Find("scene")->value, "GameScene");
  EXPECT_EQ(recording.Find("scene")->line, 2);
  EXPECT_EQ(recording.end, 8u);

  // The recording names a 270 by 480 screen and is replayed on one twice as large each way, so the
  // press at 135, 100 lands on 270, 200 and the move to 100, 50 on 200, 100.
  engine::Screen::SetSize(540, 960);
  Input().ReplayFrom(&recording);
  // The first step plays frame 0, which has no entry; the press belongs to the second step, frame
  // 1.
  Step();
  EXPECT_FALSE(Input().PointerHeld());
  Step();
  EXPECT_TRUE(Input().PointerPressedThisFrame());
  EXPECT_EQ(Input().PointerPosition(), engine::Vec2(270, 200));
  Step();
  EXPECT_TRUE(Input().PointerReleasedThisFrame());
  // Release and move share frame 2, so one step must apply both, and the position is the one after
  // the move.
  EXPECT_EQ(Input().PointerPosition(), engine::Vec2(200, 100));
  // Plays frames 3 and 4. The key goes down in frame 4, and GetKeyDown has to be asked right after
  // that step.
  Step(2);
  EXPECT_TRUE(Input().GetKeyDown(KeyCode::Space));
  Step();
  EXPECT_TRUE(Input().GetGamepadButtonDown(GamepadButton::South));
  EXPECT_EQ(Input().Stick(), engine::Vec2(-0.25f, 1)) << "the stick is no screen position: never scaled";
  EXPECT_TRUE(Input().Focused());
  Step();
  EXPECT_FALSE(Input().Focused());
  EXPECT_EQ(focusTold, " told-lost");
  Step();
  EXPECT_TRUE(Input().Focused());
  // Watch isn't used here, so focusTold is not cleared and holds both notices in order.
  EXPECT_EQ(focusTold, " told-lost told-gained");
}

TEST_F(InputRecordingTest, MalformedRecordingsAreRefusedNamingTheLineAndTheField) {
  // Limits are tested just past their edge: 2160001 is one above the highest frame. The row with a
  // NUL passes its length, 35, because a plain literal would stop there; the NUL follows the 15
  // characters of "version by hand", hence column 16. The ten-million-character row is quoted as
  // its first 40 characters and its full size.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"10 press\n5 release\nend 20\n", "play.txt:2: frame 5 comes after frame 10 (frames never go backwards)"},
      {"10 press\nend 5\n", "play.txt:2: end frame 5 comes before the change at frame 10"},
      {"10 press\n", "play.txt: no end line (end F: the frames the play ran)"},
      {"end 10\n11 press\n", "play.txt:2: '11' after the end line (end F is the last line)"},
      {"10 jump\nend 20\n", "play.txt:1: unknown change 'jump' (move, press, release, key, pad, stick or focus)"},
      {"1x press\nend 20\n", "play.txt:1: frame '1x' is not a whole number up to 2160000"},
      {"99999999999 press\nend 20\n", "play.txt:1: frame '99999999999' is not a whole number up to 2160000"},
      {"2160001 press\nend 2160001\n", "play.txt:1: frame '2160001' is not a whole number up to 2160000"},
      {"10\nend 20\n", "play.txt:1: frame 10 names no change (move, press, release, key, pad, stick or focus)"},
      {"10 move 3\nend 20\n", "play.txt:1: 'move' needs X and Y (F move X Y)"},
      {"10 move abc 4\nend 20\n", "play.txt:1: pointer x 'abc' is not a number"},
      {"10 move 3 nan\nend 20\n", "play.txt:1: pointer y 'nan' is not a number"},
      {"10 press 3\nend 20\n", "play.txt:1: 'press' takes no position or X and Y (F press [X Y])"},
      {"10 key F1 down\nend 20\n",
       "play.txt:1: key 'F1' is not one of Space E Q W A S D Left Right Up Down Escape Return P F11"},
      {"10 pad X down\nend 20\n", "play.txt:1: pad button 'X' is not one of South Start"},
      {"10 pad Start held\nend 20\n", "play.txt:1: pad state 'held' is neither down nor up"},
      {"10 pad Start\nend 20\n", "play.txt:1: 'pad' needs a name and down or up (F pad NAME down|up)"},
      {"10 stick 1\nend 20\n", "play.txt:1: 'stick' needs X and Y (F stick X Y)"},
      {"10 stick 1.5 0\nend 20\n", "play.txt:1: stick x '1.5' is not a number from -1 to 1"},
      {"10 stick 0 up\nend 20\n", "play.txt:1: stick y 'up' is not a number from -1 to 1"},
      {"10 key Space pressed\nend 20\n", "play.txt:1: key state 'pressed' is neither down nor up"},
      {"10 key Space\nend 20\n", "play.txt:1: 'key' needs a name and down or up (F key NAME down|up)"},
      {"10 focus\nend 20\n", "play.txt:1: 'focus' needs lost or gained (F focus lost|gained)"},
      {"10 focus away\nend 20\n", "play.txt:1: 'focus' needs lost or gained (F focus lost|gained)"},
      {"10 focus lost now\nend 20\n", "play.txt:1: 'focus' needs lost or gained (F focus lost|gained)"},
      {"end twenty\n", "play.txt:1: end frame needs a whole number up to 2160000 (end F)"},
      {"end 2000000000\n", "play.txt:1: end frame needs a whole number up to 2160000 (end F)"},
      {"seed 1\n10 press\nlevel 2\nend 20\n", "play.txt:3: header field 'level' after the first change"},
      {"seed 1\nseed 2\nend 20\n", "play.txt:2: header field 'seed' given twice"},
      {"seed\nend 20\n", "play.txt:1: header field 'seed' has no value"},
      {"screen 0 960\nend 20\n",
       "play.txt:1: header field 'screen' needs a width and a height in pixels, each from 1 to 16384 (screen W H)"},
      {"screen 3e38 3e38\nend 20\n",
       "play.txt:1: header field 'screen' needs a width and a height in pixels, each from 1 to 16384 (screen W H)"},
      {"-5 press\nend 20\n", "play.txt:1: unknown line '-5 press'"},
      // Hostile text is quoted short and escaped, never echoed whole or raw.
      {std::string("seed 1\nversion by hand\0junk\nend 20\n", 35),
       "play.txt:2: a control character '\\x00' at column 16 (a recording is plain text)"},
      {"10 move \x1b[2J 4\nend 20\n",
       "play.txt:1: a control character '\\x1b' at column 9 (a recording is plain text)"},
      {"\xef\xbb\xbfversion by hand\nend 20\n", "play.txt:1: unknown line '\\xef\\xbb\\xbfversion by hand'"},
      {"-" + std::string(10'000'000, 'x') + "\nend 20\n",
       "play.txt:1: unknown line '-" + std::string(39, 'x') + "... (10000001 bytes)'"},
  };
  for (const auto& c : cases) {
    std::string error;
    // "play.txt" is only a label for the messages here; the text comes from the table and no file
    // is opened.
    EXPECT_FALSE(InputRecording::Parse(c.text, "play.txt", error)) << c.text;
    // The whole message is compared, so a change to its wording, line number or list of accepted
    // names has to be made in this table as well.
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST_F(InputRecordingTest, SaveAndLoadGoThroughTheFile) {
  InputRecording recording = ParseOrFail("seed 3\n4 press 1.5 2\nend 9\n");
  const std::filesystem::path file = DataDir() / "play.txt";
  std::string error;
  ASSERT_TRUE(recording.Save(file, error)) << error;
  const std::optional<InputRecording> loaded = InputRecording::Load(file, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->Text(), recording.Text());
  // After a good save no file with the .partial suffix may be left beside the target.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));

  EXPECT_FALSE(InputRecording::Load(DataDir() / "missing.txt", error));
  EXPECT_EQ(error, (DataDir() / "missing.txt").string() + ": no such file");
  // Reading this device would never reach an end, so it has to be refused by its kind and not by
  // what it yields.
  EXPECT_FALSE(InputRecording::Load("/dev/zero", error));
  EXPECT_EQ(error, "/dev/zero: not a regular file (a character device)");
  // Save doesn't create the missing parent folder; it returns false and fills in the error.
  EXPECT_FALSE(recording.Save(DataDir() / "no-such-folder" / "play.txt", error));
  EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

}  // namespace
