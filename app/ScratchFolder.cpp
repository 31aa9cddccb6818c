/*
 * Gives a run its own data folder and clears away those of dead runs. The process id in a folder's
 * name ties it to its run, so making a folder first sweeps the temporary folder for names whose
 * process is gone. Each new folder goes into a process-wide list, which the final removal works
 * through and empties.
 */
#include "ScratchFolder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::string_view kPrefix = "throng-run-";

std::vector<std::filesystem::path>& Made() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

/// The process id a scratch folder's name starts with, or 0.
pid_t OwnerPid(const std::string& name) {
  if (!name.starts_with(kPrefix)) return 0;
  // In "throng-run-4242-ab12CD" the prefix is 11 characters long and the next dash is at 15, which
  // gives "4242". Without a second dash the rest of the name is taken.
  const std::string digits = name.substr(kPrefix.size(), name.find('-', kPrefix.size()) - kPrefix.size());
  // Nine digits at most fit a 32-bit pid_t and keep stol from throwing.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<pid_t>(std::stol(digits));
}

void RemoveLeftOvers(const std::filesystem::path& temporary) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(temporary, error)) {
    const pid_t pid = OwnerPid(entry.path().filename().string());
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a directory is skipped.
    if (pid <= 0 || ::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
      continue;
    // Signal 0 only asks whether the process exists; EPERM means it does, so only ESRCH lets the
    // folder go.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // its run goes on
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace

std::optional<std::filesystem::path> ScratchFolder::Make(std::string& error) {
  std::error_code failure;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(failure);
  if (failure) {
    error = "no temporary folder for this run's data: " + failure.message();
    return std::nullopt;
  }
  RemoveLeftOvers(temporary);
  std::string name = (temporary / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  // mkdtemp replaces the X's in the string itself, so `name` is the real path from here on.
  if (!::mkdtemp(name.data())) {
    error = "cannot make a data folder for this run in " + temporary.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  Made().push_back(name);
  return std::filesystem::path(name);
}

void ScratchFolder::RemoveMine() {
  for (const std::filesystem::path& folder : Made()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  Made().clear();
}
