#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

/// Integer preferences in one small JSON file. Every write reaches the disk
/// before the call returns, atomically: a temporary file in the same folder is
/// flushed, closed and renamed over the old one. On any error the old file
/// stays. A corrupt file is renamed aside with a warning and the store starts
/// from empty (the callers' defaults). Temporary files left by writers that
/// died mid-write are removed when the store opens.
class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  /// False when the value could not be written; the file then holds the old values.
  bool SetInt(const std::string& key, int value);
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
  bool Save(const std::map<std::string, int>& values);

  std::filesystem::path file_;
  std::filesystem::path setAside_;
  std::map<std::string, int> values_;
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
  static bool SetInt(const std::string& key, int value) { return PreferenceStore::Shared().SetInt(key, value); }
};

}  // namespace engine
