#pragma once

/// The player's vibration and sound switches, stored in the preference store as
/// "Vibration" and "Sound" (1 on, 0 off; a missing key means on).
class GameSettings {
 public:
  static bool Vibration();
  static bool Sound();
  /// Stores the switch and applies it at once.
  static void SetVibration(bool on);
  static void SetSound(bool on);
  /// Applies the stored switches to the haptics and to the current world's sound.
  static void Apply();
  /// A muted run stays silent whatever the switch says, and leaves the stored setting alone.
  static void SetMuted(bool muted);
  static bool Muted();

 private:
  static bool ReadSwitch(const char* key);
  static void ApplySound(bool on);
};
