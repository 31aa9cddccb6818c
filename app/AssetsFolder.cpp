/*
 * Checks directories on disk until one qualifies as the game's data folder, which takes a
 * directory that holds the build list. A folder given by the user is the sole candidate; without
 * one, a path derived from the binary is tried before one under the working directory. Both routes
 * share one check, and its text for a rejected folder goes straight into the error message.
 */
#include "AssetsFolder.h"

#include <vector>

namespace {
// Every scene is listed here, so a folder without it cannot start the game.
constexpr const char* kBuildList = "scenes/build.json";
}  // namespace

std::string AssetsFolder::Missing(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return "no such folder";
  if (!std::filesystem::is_regular_file(folder / kBuildList, error)) return std::string("no ") + kBuildList + " in it";
  return "";
}

std::filesystem::path AssetsFolder::Executable() {
  std::error_code error;
  // On Linux this link leads to the running binary. Where it cannot be read the result is an empty
  // path, which Find takes as a sign to skip the installed folder.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self;
}

std::optional<std::filesystem::path> AssetsFolder::Find(const std::filesystem::path& given,
                                                        const std::filesystem::path& executable, std::string& problem) {
  if (!given.empty()) {
    const std::string missing = Missing(given);
    if (missing.empty()) return given;
    problem = "--assets " + given.string() + " is not an assets folder: " + missing;
    return std::nullopt;
  }
  std::vector<std::filesystem::path> candidates;
  if (!executable.empty()) {
    // The ".." is folded by text alone, so /usr/bin/throng gives /usr/share/throng.
    candidates.push_back((executable.parent_path() / ".." / "share" / "throng").lexically_normal());
  }
  std::error_code error;
  candidates.push_back(std::filesystem::current_path(error) / "assets");
  // Written before the search is over, so `problem` can hold text even when a folder is returned;
  // go by the optional.
  problem = "no assets folder found; tried";
  for (const std::filesystem::path& candidate : candidates) {
    const std::string missing = Missing(candidate);
    if (missing.empty()) return candidate;
    problem += (&candidate == &candidates.front() ? " " : ", ") + candidate.string() + " (" + missing + ")";
  }
  problem += "; pass --assets DIR";
  return std::nullopt;
}
