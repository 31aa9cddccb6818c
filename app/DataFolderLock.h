#pragma once
#include <filesystem>
#include <string>

/// Keeps one game at a time on a data folder: each game writes its whole copy
/// of the progress back, so a second one on the same folder would silently
/// undo the first one's purchases. The lock (an flock on "throng.lock" in the
/// folder) is held for the life of the process and goes with it, even when it
/// is killed. A folder where no lock file can be made (read-only) cannot be
/// written by another game either, so it is played without one.
class DataFolderLock {
 public:
  /// False, with `error` naming the folder and the other game, when another game holds it.
  static bool Take(const std::filesystem::path& folder, std::string& error);
};
