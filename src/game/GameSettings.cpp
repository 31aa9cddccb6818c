/*
 * Keeps two on/off switches in the preference store and pushes them to the haptics and the audio
 * system. The setters store first and then apply, while Apply reads both back. Sound changes go
 * through ApplySound, where the mute flag is combined with the switch.
 */
#include "game/GameSettings.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/object/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {
constexpr const char* kVibrationKey = "Vibration";
constexpr const char* kSoundKey = "Sound";
// Held in memory only, so a mute is not written to the preferences.
bool muted = false;
}  // namespace

bool GameSettings::ReadSwitch(const char* key) {
  // A value that is not a whole number ("yes") is warned about by the store and, as missing, taken as on.
  const std::optional<int64_t> value = engine::Prefs::GetInt64(key);
  if (!value) return true;
  if (*value != 0 && *value != 1) {
    engine::Log::Warning(engine::PreferenceStore::Shared().File().string() + ": \"" + key + "\" is " +
                         std::to_string(*value) + ", not 0 (off) or 1 (on); taken as on");
    return true;
  }
  return *value == 1;
}

bool GameSettings::Vibration() { return ReadSwitch(kVibrationKey); }

bool GameSettings::Sound() { return ReadSwitch(kSoundKey); }

void GameSettings::SetVibration(bool on) {
  engine::Prefs::SetInt(kVibrationKey, on ? 1 : 0);
  engine::Haptics::SetEnabled(on);
}

void GameSettings::SetSound(bool on) {
  engine::Prefs::SetInt(kSoundKey, on ? 1 : 0);
  ApplySound(on);
}

void GameSettings::Apply() {
  engine::Haptics::SetEnabled(Vibration());
  ApplySound(Sound());
}

void GameSettings::ApplySound(bool on) {
  // With no current world the call does nothing; Apply can push the stored switch later.
  if (engine::World* world = engine::World::CurrentOrNull()) {
    world->GetSystem<engine::AudioSystem>().SetEnabled(on && !muted);
  }
}

void GameSettings::SetMuted(bool mute) {
  muted = mute;
  // Reads the stored switch again, so unmuting does not turn on sound the player switched off.
  ApplySound(Sound());
}

bool GameSettings::Muted() { return muted; }
