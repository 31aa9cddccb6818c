#pragma once

namespace engine {

/// How strong a haptic pulse feels.
enum class ImpactKind { Light, Medium, Heavy, Rigid, Warning };
inline constexpr int kImpactKindCount = 5;

/// Haptic feedback in the running world. Every call is counted per kind and
/// logged as a debug diagnostic; on the desktop it rumbles a connected game
/// controller and does nothing when there is none. The switch and the counts
/// belong to the world: a new world starts switched on with nothing counted.
class Haptics {
 public:
  static void Play(ImpactKind kind);

  /// Calls since the world started (or the last reset), for tests.
  static int Count(ImpactKind kind);
  static int TotalCount();
  static void ResetCounts();

  /// Controller rumble is on by default; tests and headless runs may switch it off.
  static void SetRumbleEnabled(bool enabled);

  /// The player's vibration switch: while off, calls play and count nothing;
  /// switching off stops a rumble that is running.
  static void SetEnabled(bool enabled);
  static bool Enabled();
};

}  // namespace engine
