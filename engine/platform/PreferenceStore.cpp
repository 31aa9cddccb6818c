#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Excerpt.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// A function-local static, built on first use, so Shared and UseFile work on the same pointer
// whatever the start-up order.
std::unique_ptr<PreferenceStore>& SharedStore() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

constexpr int kMaxDepth = 64;

nlohmann::json Parse(const std::string& text) {
  // The JSON reader takes a NUL byte for the end of the text and would quietly drop what follows.
  if (const size_t nul = text.find('\0'); nul != std::string::npos) {
    throw std::runtime_error("a NUL byte at offset " + std::to_string(nul));
  }
  // Deeply nested values are refused while reading: writing them back would recurse as deep.
  const auto depthLimit = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    // A depth of 64 passes and 65 throws; the exception leaves the parser and reaches the catch in
    // Load.
    if (depth > kMaxDepth) throw std::runtime_error("values nested deeper than " + std::to_string(kMaxDepth));
    // Returning false would silently discard the value.
    return true;
  };
  nlohmann::json root = nlohmann::json::parse(text, depthLimit);  // throws on malformed text
  // The setters index by string key, which throws on an array or a scalar root.
  if (!root.is_object()) throw std::runtime_error("the root is not an object");
  return root;
}

/// A whole number as 64 bits, saturated; floats count when they have no fraction.
std::optional<int64_t> AsInteger(const nlohmann::json& value) {
  // Must come before the integer test, which is true for unsigned numbers too:
  // 18446744073709551615 would otherwise wrap to -1 instead of saturating.
  if (value.is_number_unsigned()) {
    const uint64_t wide = value.get<uint64_t>();
    return wide > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(wide);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 3.0 counts as 3, while 3.5 gives nothing.
    if (!std::isfinite(number) || std::trunc(number) != number) return std::nullopt;
    // INT64_MAX has no exact double, so the test is against 2^63, the first value too large to
    // cast. -2^63 does fit, hence the strict comparison below.
    if (number >= 0x1p63) return INT64_MAX;
    if (number < -0x1p63) return INT64_MIN;
    return static_cast<int64_t>(number);
  }
  return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file)
    : file_(std::move(file)), storage_(std::make_unique<nlohmann::json>(nlohmann::json::object())), values_(*storage_) {
  Load();
}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::Load() {
  AtomicFile::RemoveStaleTemporaries(file_);
  BoundedFile::Result read = BoundedFile::Read(file_, kMaxFileBytes);
  if (read.status == BoundedFile::Status::Missing) return;
  if (read.status == BoundedFile::Status::Unreadable || read.status == BoundedFile::Status::NotRegular) {
    // Not a corrupt file: it may be another user's, so it stays where it is and is never written over.
    readOnly_ = true;
    Log::Warning("preferences " + file_.string() + " " + read.problem +
                 "; left as it is, this run plays from the defaults and saves nothing");
    return;
  }
  try {
    if (!read.Ok()) throw std::runtime_error(read.problem);
    values_ = Parse(read.bytes);
  } catch (const std::exception& failure) {
    // The reader's message quotes the bytes it stopped at: escaped and cut short.
    const std::string problem = Excerpt(failure.what(), kQuotedMessageChars);
    values_ = nlohmann::json::object();
    std::error_code error;
    const std::optional<std::filesystem::path> aside = AtomicFile::SetAside(file_, error);
    if (!aside) {
      Log::Warning("preferences " + file_.string() + " are corrupt (" + problem +
                   ") and could not be moved aside: " + error.message() + "; starting from defaults");
    } else {
      setAside_ = *aside;
      Log::Warning("preferences " + file_.string() + " are corrupt (" + problem + "); kept as " + aside->string() +
                   ", starting from defaults");
    }
  }
}

bool PreferenceStore::HasKey(const std::string& key) const {
  const auto it = values_.find(key);
  // Calls AsInteger directly instead of GetInt64, so asking about a non-integer value logs
  // nothing.
  return it != values_.end() && AsInteger(*it);
}

std::optional<int64_t> PreferenceStore::GetInt64(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const std::optional<int64_t> value = AsInteger(*it);
  if (!value)
    Log::Warning("preferences " + file_.string() + ": \"" + key + "\" is not an integer (" + it->dump() + ")");
  return value;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  const std::optional<int64_t> value = GetInt64(key);
  if (!value) return defaultValue;
  // A stored 3000000000 comes back as 2147483647, with the warning below; the file keeps the
  // original number.
  const int64_t narrowed =
      std::clamp<int64_t>(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (narrowed != *value) {
    Log::Warning("preferences " + file_.string() + ": \"" + key + "\" = " + std::to_string(*value) +
                 " does not fit 32 bits; read as " + std::to_string(narrowed));
  }
  return static_cast<int>(narrowed);
}

bool PreferenceStore::SetInt(const std::string& key, int value) { return SetInts({{key, value}}); }

bool PreferenceStore::SetInts(const std::vector<std::pair<std::string, int>>& values) {
  nlohmann::json next = values_;
  // With a duplicate key the last pair wins.
  for (const auto& [key, value] : values) next[key] = value;
  return Replace(std::move(next));
}

bool PreferenceStore::DeleteKey(const std::string& key) {
  // Deleting an absent key succeeds without touching the disk.
  if (!values_.contains(key)) return true;
  nlohmann::json next = values_;
  next.erase(key);
  return Replace(std::move(next));
}

bool PreferenceStore::Replace(nlohmann::json next) {
  // The values are taken whether or not they reach the disk: play goes on with them in memory.
  const bool saved = Save(next);
  values_ = std::move(next);
  return saved;
}

bool PreferenceStore::Save(const nlohmann::json& values) {
  if (readOnly_) return false;
  std::string error;
  if (AtomicFile::Write(file_, values.dump(2) + "\n", error)) {
    if (!unsaved_.empty()) Log::Info("preferences " + file_.string() + " are saved again");
    unsaved_.clear();
    return true;
  }
  // Told once per outage (a full or read-only folder fails every write alike).
  if (unsaved_.empty()) {
    Log::Error("progress cannot be saved: " + error + "; play goes on and keeps it until the game closes");
  }
  unsaved_ = error;
  return false;
}

PreferenceStore& PreferenceStore::Shared() {
  auto& store = SharedStore();
  // The data directory is asked for only when no store exists yet, so an earlier UseFile call
  // avoids it.
  if (!store) store = std::make_unique<PreferenceStore>(DataDirectory::Get() / "prefs.json");
  return *store;
}

void PreferenceStore::UseFile(std::filesystem::path file) {
  // The previous store is destroyed here, so references obtained from Shared before this call must
  // not be used afterwards.
  SharedStore() = std::make_unique<PreferenceStore>(std::move(file));
}

}  // namespace engine
