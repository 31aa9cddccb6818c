#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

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

bool WriteAll(int fd, const std::string& data) {
  size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

void SyncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string TemporaryPrefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp-"; }

/// Temporary files of writers that died mid-write (killed, power cut) would
/// pile up in the data folder; those of running processes are left alone.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::string prefix = TemporaryPrefix(file);
  const std::filesystem::path directory = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code error;
  std::vector<std::filesystem::path> stale;
  for (auto it = std::filesystem::directory_iterator(directory, error); !error && it != std::filesystem::directory_iterator();
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t writer = static_cast<pid_t>(std::stol(digits));
    if (writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH)) stale.push_back(it->path());
  }
  for (const auto& path : stale) std::filesystem::remove(path, error);
}
}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PreferenceStore::Load() {
  RemoveStaleTemporaries(file_);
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
  std::error_code error;
  const std::filesystem::path directory = file_.parent_path().empty() ? "." : file_.parent_path();
  std::filesystem::create_directories(directory, error);
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values) root[key] = value;
  const std::string text = root.dump(2) + "\n";

  std::filesystem::path temporary = file_;
  temporary.replace_filename(TemporaryPrefix(file_) + std::to_string(::getpid()));
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot write preferences " + temporary.string() + ": " + std::strerror(errno));
    return false;
  }
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    Log::Error("cannot write preferences " + temporary.string() + ": " + std::strerror(written ? errno : savedErrno));
    std::filesystem::remove(temporary, error);
    return false;
  }
  if (::rename(temporary.c_str(), file_.c_str()) != 0) {
    Log::Error("cannot replace preferences " + file_.string() + ": " + std::strerror(errno));
    std::filesystem::remove(temporary, error);
    return false;
  }
  SyncDirectory(directory);
  return true;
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
