/*
 * Notices changed files by comparing a listing of the folder with the one from the last copy, and
 * starts an asynchronous copy to IndexedDB when they differ. Flags on the page's Module object
 * keep copies from overlapping.
 */
#include "engine/platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <system_error>
#include <utility>

#include "engine/platform/Log.h"

namespace {

// clang-format off
EM_JS(void, throng_storage_copy, (), {
  if (Module.throngStorageBusy) {
    // However many requests arrive during a copy, one further copy serves them all.
    Module.throngStorageAgain = true;
    return;
  }
  const copy = () => {
    Module.throngStorageBusy = true;
    FS.syncfs(false, (error) => {
      if (error) console.warn('throng: cannot keep the progress in this browser: ' + error);
      Module.throngStorageBusy = false;
      if (Module.throngStorageAgain) {
        Module.throngStorageAgain = false;
        copy();
      }
    });
  };
  copy();
});
// clang-format on

}  // namespace

namespace engine {

// copied_ is filled by Listing, which reads folder_, so folder_ must stay declared first.
BrowserStorage::BrowserStorage(std::filesystem::path folder) : folder_(std::move(folder)), copied_(Listing()) {}

std::map<std::string, std::pair<int64_t, uintmax_t>> BrowserStorage::Listing() const {
  std::map<std::string, std::pair<int64_t, uintmax_t>> listing;
  std::error_code failure;
  // With the error code, a folder that cannot be opened gives an empty listing instead of an
  // exception.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, failure)) {
    std::error_code ignored;
    if (!entry.is_regular_file(ignored)) continue;
    const auto written = entry.last_write_time(ignored).time_since_epoch().count();
    listing[entry.path().string()] = {static_cast<int64_t>(written), entry.file_size(ignored)};
  }
  return listing;
}

void BrowserStorage::AfterFrame() {
  auto now = Listing();
  if (now == copied_) return;
  copied_ = std::move(now);
  ++copies_;
  Log::Trace("storage: copying " + folder_.string() + " to IndexedDB");
  throng_storage_copy();
}

}  // namespace engine
