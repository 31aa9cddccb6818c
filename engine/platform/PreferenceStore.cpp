#include "engine/platform/PreferenceStore.h"

#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
std::unique_ptr<PreferenceStore>& SharedStore() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

std::map<std::string, int> Parse(const std::string& text) {
  // The JSON reader takes a NUL byte for the end of the text and would quietly drop what follows.
  if (const size_t nul = text.find('\0'); nul != std::string::npos) {
    throw std::runtime_error("a NUL byte at offset " + std::to_string(nul));
  }
  const nlohmann::json root = nlohmann::json::parse(text);  // throws on malformed text
  if (!root.is_object()) throw std::runtime_error("the root is not an object");
  std::map<std::string, int> values;
  for (const auto& [key, value] : root.items()) {
    if (!value.is_number_integer()) throw std::runtime_error("\"" + key + "\" is not an integer");
    const int64_t wide = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                             ? INT64_MAX
                             : value.get<int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
      throw std::runtime_error("\"" + key + "\" is out of range");
    }
    values[key] = static_cast<int>(wide);
  }
  return values;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PreferenceStore::Load() {
  AtomicFile::RemoveStaleTemporaries(file_);
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    values_ = Parse(text.str());
  } catch (const std::exception& problem) {
    values_.clear();
    std::filesystem::path aside = file_;
    aside += ".corrupt-" + std::to_string(std::time(nullptr));
    for (int suffix = 1; std::filesystem::exists(aside, error); ++suffix) {
      aside = file_;
      aside += ".corrupt-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(suffix);
    }
    std::filesystem::rename(file_, aside, error);
    if (error) {
      Log::Warning("preferences " + file_.string() + " are corrupt (" + problem.what() +
                   ") and could not be moved aside: " + error.message() + "; starting from defaults");
    } else {
      setAside_ = aside;
      Log::Warning("preferences " + file_.string() + " are corrupt (" + problem.what() + "); kept as " +
                   aside.string() + ", starting from defaults");
    }
  }
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool PreferenceStore::SetInt(const std::string& key, int value) {
  std::map<std::string, int> next = values_;
  next[key] = value;
  if (!Save(next)) return false;
  values_ = std::move(next);
  return true;
}

bool PreferenceStore::DeleteKey(const std::string& key) {
  if (!HasKey(key)) return true;
  std::map<std::string, int> next = values_;
  next.erase(key);
  if (!Save(next)) return false;
  values_ = std::move(next);
  return true;
}

bool PreferenceStore::Save(const std::map<std::string, int>& values) {
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values) root[key] = value;
  std::string error;
  if (AtomicFile::Write(file_, root.dump(2) + "\n", error)) return true;
  Log::Error("preferences: " + error);
  return false;
}

PreferenceStore& PreferenceStore::Shared() {
  auto& store = SharedStore();
  if (!store) store = std::make_unique<PreferenceStore>(DataDirectory::Get() / "prefs.json");
  return *store;
}

void PreferenceStore::UseFile(std::filesystem::path file) {
  SharedStore() = std::make_unique<PreferenceStore>(std::move(file));
}

}  // namespace engine
