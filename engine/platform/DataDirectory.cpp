/*
 * Chooses the data folder's path on the first Get and keeps it for the process; a Set before that
 * skips the environment, and a later one affects only later calls.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <optional>

namespace engine {

namespace {
std::optional<std::filesystem::path>& Chosen() {
  static std::optional<std::filesystem::path> directory;
  return directory;
}
}  // namespace

std::filesystem::path DataDirectory::Get() {
  if (!Chosen()) {
    // A relative XDG path is passed over, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
      Chosen() = std::filesystem::path(xdg) / "throng";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
      Chosen() = std::filesystem::path(home) / ".local" / "share" / "throng";
    } else {
      Chosen() = std::filesystem::current_path() / "throng-data";
    }
  }
  return *Chosen();
}

void DataDirectory::Set(std::filesystem::path directory) { Chosen() = std::move(directory); }

}  // namespace engine
