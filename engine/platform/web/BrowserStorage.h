#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace engine {

/// Keeps the data folder in the browser's IndexedDB: the page mounts the folder
/// as IDBFS and reads it back before the game starts, and after any frame that
/// changed a file in it this copies the changes to IndexedDB. The files
/// themselves are written by the usual stores (preferences, window place,
/// analytics) with their atomic renames, and one copy carries every file that
/// changed in one IndexedDB transaction, so a grouped write lands whole or not
/// at all. A copy asked for while one runs follows when it ends.
class BrowserStorage {
 public:
  explicit BrowserStorage(std::filesystem::path folder);

  /// Copies the folder to IndexedDB when a file in it was written, added or removed since the last copy.
  void AfterFrame();
  /// Copies started so far (for the page's test hook).
  int Copies() const { return copies_; }

 private:
  std::map<std::string, std::pair<int64_t, uintmax_t>> Listing() const;

  std::filesystem::path folder_;
  std::map<std::string, std::pair<int64_t, uintmax_t>> copied_;  // name: write time, size
  int copies_ = 0;
};

}  // namespace engine
