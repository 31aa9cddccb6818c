#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Whole-file writes that reach the disk atomically before they return: a
/// temporary file in the same folder ("NAME.tmp-<pid>") is written, flushed and
/// closed, renamed over the old file, and the folder is flushed. On any error
/// the old file stays and the temporary is removed.
class AtomicFile {
 public:
  /// False, with `error` saying which step failed on which file, when the text could not be stored.
  static bool Write(const std::filesystem::path& file, const std::string& text, std::string& error);
  /// Removes the temporaries of `file` left by writers that died mid-write; those of running processes stay.
  static void RemoveStaleTemporaries(const std::filesystem::path& file);
  /// Renames an unusable `file` to "NAME.corrupt-<time>" (with a number when that is taken) so nothing is lost;
  /// returns the new path, or nothing with `error` set when the rename failed.
  static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::error_code& error);
};

}  // namespace engine
