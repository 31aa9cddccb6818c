#include "DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {
constexpr int kAttempts = 20;
constexpr std::chrono::milliseconds kWait{50};
}  // namespace

bool DataFolderLock::Take(const std::filesystem::path& folder, std::string& error) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::filesystem::path file = folder / "throng.lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return true;
  // A game that is just closing gets a moment to let go.
  int problem = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      problem = 0;
      break;
    }
    problem = errno;
    if (problem != EWOULDBLOCK) break;
    std::this_thread::sleep_for(kWait);
  }
  if (problem != 0) {
    char pid[32] = {};
    const ssize_t got = ::pread(fd, pid, sizeof pid - 1, 0);
    ::close(fd);
    if (problem != EWOULDBLOCK) return true;
    std::string holder = got > 0 ? std::string(pid, static_cast<size_t>(got)) : "";
    holder = holder.substr(0, holder.find_first_not_of("0123456789"));
    error = "the data folder " + folder.string() + " is in use by another throng" +
            (holder.empty() ? "" : " (process " + holder + ")") +
            "; close it first, or play this one with another --data-dir";
    return false;
  }
  // The pid only names the holder in another game's message; the lock holds without it.
  const std::string pid = std::to_string(::getpid());
  [[maybe_unused]] const bool named =
      ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  // The descriptor stays open for the life of the process: closing it would let the lock go.
  return true;
}
