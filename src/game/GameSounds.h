#pragma once
#include "engine/math/Math.h"
#include "game/GameSound.h"

/// The one place that turns a moment of play into its clip, so a call site
/// needs a single line.
class GameSounds {
 public:
  /// Placed in the world, heard from the main camera.
  static void Play(GameSound sound, const engine::Vec3& position);
  /// Heard the same wherever it happens (screens, jingles).
  static void PlayFlat(GameSound sound);
  /// The clip's name in assets/sounds.
  static const char* ClipName(GameSound sound);
};
