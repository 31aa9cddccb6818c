/*
 * Follows the vibration and sound settings from a tap on the pause screen to the stored file, to
 * their effect, and back again after a restart. The tests drive the scene through the fixture,
 * read prefs.json through a store of their own, and use the haptics counters and the null audio
 * backend to tell whether anything vibrated or sounded. Haptics, the mute and the preferences are
 * static, so their state does not end with a scene: Restart sets the first and last anew, and
 * TearDown lifts the mute.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/GameSceneFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSettings.h"
#include "ui/Components/UIToggler.h"

namespace {

using Tallow::Game::EGameState;
using Tallow::UI::Components::UIToggler;

// Pairs the name of a toggle object in the scene with the preference key it writes.
struct Switch {
  const char* toggle;
  const char* key;
};
constexpr Switch kSwitches[] = {{"VibrationToggle", "Vibration"}, {"SoundToggle", "Sound"}};

class SettingsTest : public testing_support::GameSceneFixture {
 protected:
  // The mute is static, so it is lifted even after a failed test; otherwise the tests that follow
  // would run silent.
  void TearDown() override {
    GameSettings::SetMuted(false);
    GameSceneFixture::TearDown();
  }
  // Opens a new store on the file, so it sees what was saved and not what the game holds in
  // memory. The default of -1 tells a missing key from a stored 0.
  int Stored(const char* key) { return engine::PreferenceStore(DataDir() / "prefs.json").GetInt(key, -1); }
  engine::AudioSystem& Audio() { return World().GetSystem<engine::AudioSystem>(); }
  engine::NullAudioBackend& Sounds() { return dynamic_cast<engine::NullAudioBackend&>(Audio().Backend()); }
  // The object is used without a null check, so call this and Knob only once OpenPause has
  // succeeded.
  UIToggler* Toggler(const char* name) { return World().Find(name)->GetComponent<UIToggler>(); }
  /// Where the toggler's knob is drawn: its off or on place.
  engine::Vec2 Knob(const char* name) {
    return World()
        .Find(name)
        ->GetTransform()
        .Find("Knob")
        ->GetGameObject()
        .GetComponent<engine::RectTransform>()
        ->AnchoredPosition();
  }
  bool InForce(const Switch& s) {
    return std::string(s.key) == "Vibration" ? engine::Haptics::Enabled() : Audio().Enabled();
  }
  bool OpenPause() {
    if (!PlayUntil([&] { return State() == EGameState::GAME_ACTIVE; })) return false;
    // The condition is never true, so this simply plays on for the whole time limit; its result is
    // of no interest.
    PlayUntil([] { return false; }, 1.5);  // the HUD fades in
    TapButton("PauseButton");
    if (!WaitUntil([&] { return State() == EGameState::GAME_PAUSE; }, 2)) return false;
    Step(90);  // the pause screen fades in
    return World().Find(kSwitches[0].toggle) != nullptr;
  }
  /// As a new run of the game: the settings in force are forgotten, the store is read from disk again.
  void Restart() {
    // Both are switched on first, so a setting found off after the restart can only have come from
    // the store.
    engine::Haptics::SetEnabled(true);
    Audio().SetEnabled(true);
    engine::PreferenceStore::UseFile(DataDir() / "prefs.json");
    StartAtLevel(1);
  }
};

// Each switch goes from on to off and back to on, with a restart after each tap. The knob's place
// while on is kept from the first opening and compared with the later ones, so the drawing is
// checked as well as the state.
TEST_F(SettingsTest, EachSwitchStoresItsSettingAppliesItAndShowsItAfterARestart) {
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.key);
    Restart();
    ASSERT_TRUE(OpenPause());
    const engine::Vec2 on = Knob(s.toggle);
    EXPECT_TRUE(Toggler(s.toggle)->State()) << "a file without the key means on";
    EXPECT_TRUE(InForce(s));

    TapButton(s.toggle);
    EXPECT_FALSE(Toggler(s.toggle)->State());
    EXPECT_EQ(Stored(s.key), 0);
    EXPECT_FALSE(InForce(s)) << "off takes effect at once";

    Restart();
    EXPECT_FALSE(InForce(s)) << "the stored setting is in force from the start";
    ASSERT_TRUE(OpenPause());
    EXPECT_FALSE(Toggler(s.toggle)->State()) << "the pause screen shows what is stored";
    EXPECT_NE(Knob(s.toggle), on);

    TapButton(s.toggle);
    EXPECT_EQ(Stored(s.key), 1);
    EXPECT_TRUE(InForce(s));
    Restart();
    ASSERT_TRUE(OpenPause());
    EXPECT_TRUE(Toggler(s.toggle)->State());
    EXPECT_EQ(Knob(s.toggle), on);
  }
}

TEST_F(SettingsTest, SwitchedOffNothingVibratesOrSoundsWhileSwitchedOnBothDo) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    engine::Prefs::SetInt("Vibration", on ? 1 : 0);
    engine::Prefs::SetInt("Sound", on ? 1 : 0);
    Restart();
    engine::Haptics::ResetCounts();
    // The haptics counters are reset, but the sound count runs on, so its value here serves as the
    // baseline.
    const int soundsBefore = Sounds().TotalPlayed();
    ASSERT_TRUE(PlayUntil([&] { return Data()->currentMoney > 0 && TheCrew()->currentPlayers.size() > 1; }));
    // Comparing with the flag tests both directions in one line: a count above zero is required
    // when on and forbidden when off.
    EXPECT_EQ(engine::Haptics::TotalCount() > 0, on);
    EXPECT_EQ(Sounds().TotalPlayed() > soundsBefore, on);
    EXPECT_EQ(Sounds().Music().empty(), !on);
  }
}

TEST_F(SettingsTest, AMutedRunIsSilentAndKeepsTheStoredSetting) {
  GameSettings::SetMuted(true);
  Restart();
  const int soundsBefore = Sounds().TotalPlayed();
  ASSERT_TRUE(PlayUntil([&] { return Data()->currentMoney > 0; }));
  EXPECT_EQ(Sounds().TotalPlayed(), soundsBefore);
  EXPECT_TRUE(GameSettings::Sound());
  // The key is still absent: muting neither stored an off nor wrote the default.
  EXPECT_EQ(Stored("Sound"), -1);
}

TEST_F(SettingsTest, MissingSoundFilesWarnOnceEachAndTheLevelPlaysOn) {
  Audio().SetClipFolder("sounds-that-are-not-there");
  // Capture starts before the level does, so warnings given while it loads are included. It is
  // ended before the first ASSERT, so a lost level cannot leave stderr captured.
  testing::internal::CaptureStderr();
  StartAtLevel(1);
  const bool won = PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; });
  const std::string warnings = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(won);
  EXPECT_EQ(Sounds().TotalPlayed(), 0);
  for (const char* clip : {"coin", "tap", "music_menu"}) {
    const std::string warning = "sound \"" + std::string(clip) + "\"";
    EXPECT_NE(warnings.find(warning), std::string::npos) << warnings;
    // The first and the last occurrence being the same means there is exactly one. The check above
    // rules out the case where both are npos.
    EXPECT_EQ(warnings.find(warning), warnings.rfind(warning)) << "more than one warning: " << warnings;
    EXPECT_NE(warnings.find("sounds-that-are-not-there/" + std::string(clip) + ".wav"), std::string::npos);
  }
}

TEST_F(SettingsTest, AStoredValueOtherThanZeroOrOneWarnsNamingTheKeyAndMeansOn) {
  engine::Prefs::SetInt("Sound", 7);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(GameSettings::Sound());
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find("prefs.json: \"Sound\" is 7"), std::string::npos) << warnings;
}

}  // namespace
