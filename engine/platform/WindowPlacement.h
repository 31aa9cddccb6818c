#pragma once
#include <filesystem>
#include <optional>

#include "engine/platform/Budgets.h"

namespace engine {

/// Where the window was and how big: its size and position in screen points
/// while windowed, and whether it was fullscreen. Stored in its own small file
/// beside the preferences, written atomically, so a bad file never touches
/// the player's progress.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;

  /// The stored placement; nothing when there is none. A file that cannot be
  /// read as one is renamed aside ("NAME.corrupt-<time>") with a warning naming
  /// the file and the field; one the game may not read, or a special file, is
  /// left where it is with a warning.
  static std::optional<WindowPlacement> Load(const std::filesystem::path& file);
  /// False, with an error logged, when it could not be written; the old file then stays.
  bool Save(const std::filesystem::path& file) const;
  /// window.json in the data directory.
  static std::filesystem::path File();

  static constexpr int kMinSize = 64;
  static constexpr int kMaxSize = 16384;
  static constexpr int kMaxOffset = 100000;
  static constexpr size_t kMaxFileBytes = budget::kWindowFileBytes;
};

}  // namespace engine
