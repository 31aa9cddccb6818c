#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Budgets.h"

namespace engine {

/// Integer preferences in one small JSON file. Every write reaches the disk
/// before the call returns, atomically: a temporary file in the same folder is
/// flushed, closed and renamed over the old one. On any error the old file
/// stays, and the values are kept in memory, so play goes on (told once until
/// a write succeeds again). A file that cannot be read as a JSON object of
/// values (not JSON, not an object, too large, nested too deep) is renamed
/// aside with a warning and the store starts from empty (the callers'
/// defaults). A file the game may not read (another user's) or a special file
/// is no corrupt file: it is left where it is, and this run never writes it. In a readable file
/// every key is kept: values that are not integers (a newer version's
/// settings) are written back as they were. Temporary files left by writers
/// that died mid-write are removed when the store opens.
class PreferenceStore {
 public:
  /// Larger files are not read: they are set aside as unreadable.
  static constexpr size_t kMaxFileBytes = budget::kPrefsFileBytes;

  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();

  /// True when the key holds an integer.
  bool HasKey(const std::string& key) const;
  /// The key's integer, read as 64 bits; empty when missing or not an integer
  /// (the latter with a warning naming the file and the key).
  std::optional<int64_t> GetInt64(const std::string& key) const;
  /// The key's integer saturated into 32 bits (with a warning when it does not
  /// fit), or the default when it has none.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  /// False when the value could not be written: the file then holds the old values, the store the new ones.
  bool SetInt(const std::string& key, int value);
  /// Writes all the values in one atomic write: after a crash the file holds
  /// all of them or none. False as SetInt.
  bool SetInts(const std::vector<std::pair<std::string, int>>& values);
  bool DeleteKey(const std::string& key);

  const std::filesystem::path& File() const { return file_; }
  /// Where a corrupt file was moved at load, empty if none.
  const std::filesystem::path& SetAside() const { return setAside_; }

  /// The store in the data directory, opened on first use.
  static PreferenceStore& Shared();
  /// Reopens the shared store on another file (tests, --data-dir).
  static void UseFile(std::filesystem::path file);

 private:
  void Load();
  bool Replace(nlohmann::json next);
  bool Save(const nlohmann::json& values);

  std::filesystem::path file_;
  std::filesystem::path setAside_;
  bool readOnly_ = false;  // the file could not be read: it is never written over
  std::string unsaved_;    // why the last write failed, empty once one succeeds
  // Held apart so that the JSON header stays out of this one.
  std::unique_ptr<nlohmann::json> storage_;
  nlohmann::json& values_;
};

}  // namespace engine

namespace engine {

/// Game-facing shorthand for the shared preference store.
class Prefs {
 public:
  static bool HasKey(const std::string& key) { return PreferenceStore::Shared().HasKey(key); }
  static int GetInt(const std::string& key, int defaultValue = 0) {
    return PreferenceStore::Shared().GetInt(key, defaultValue);
  }
  static std::optional<int64_t> GetInt64(const std::string& key) { return PreferenceStore::Shared().GetInt64(key); }
  static bool SetInt(const std::string& key, int value) { return PreferenceStore::Shared().SetInt(key, value); }
  static bool SetInts(const std::vector<std::pair<std::string, int>>& values) {
    return PreferenceStore::Shared().SetInts(values);
  }
};

}  // namespace engine
