#pragma once
#include <filesystem>
#include <optional>
#include <string>

/// A fresh data folder of this run in the temporary folder
/// ("throng-run-PID-XXXXXX"), removed when the run ends. Folders that runs
/// killed before their end left behind are removed when the next one starts;
/// another user's folders are never touched.
class ScratchFolder {
 public:
  /// Nothing, with `error` saying why, when no folder could be made.
  static std::optional<std::filesystem::path> Make(std::string& error);
  /// Removes the folders made by this process.
  static void RemoveMine();
};
