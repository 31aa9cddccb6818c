/*
 * Replaces files by renaming a finished temporary over them, and deals with what failed runs leave
 * behind. Write and RemoveStaleTemporaries agree on the temporary's name through TemporaryPrefix;
 * the process id at its end lets the cleanup ask whether the writer still runs. Writes of one file
 * from the same process share that name, so they must not overlap.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace engine {

namespace {

bool WriteAll(int fd, const std::string& data) {
  size_t written = 0;
  while (written < data.size()) {
    // write may store fewer bytes than asked, so the loop goes on from where it stopped; a call
    // interrupted by a signal is repeated.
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
  // The rename lives in the folder, so the folder must be flushed too. A failure here is not
  // reported, as the new file is already in place.
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string TemporaryPrefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp-"; }

std::filesystem::path Folder(const std::filesystem::path& file) {
  return file.parent_path().empty() ? "." : file.parent_path();
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, const std::string& text, std::string& error) {
  std::error_code ignored;
  const std::filesystem::path directory = Folder(file);
  // An error here is ignored because the open below then fails and reports it.
  std::filesystem::create_directories(directory, ignored);
  std::filesystem::path temporary = file;
  temporary.replace_filename(TemporaryPrefix(file) + std::to_string(::getpid()));
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
    return false;
  }
  // The data must be on disk before the rename, or a power cut could leave the new name on an
  // incomplete file.
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // close can overwrite errno, so the reason for a failed write is kept first.
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    error = "cannot write " + temporary.string() + ": " + std::strerror(written ? errno : savedErrno);
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    error = "cannot replace " + file.string() + ": " + std::strerror(errno);
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  SyncDirectory(directory);
  return true;
}

void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::string prefix = TemporaryPrefix(file);
  std::error_code error;
  // Paths are gathered first and removed after the walk, so the folder does not change under the
  // iterator.
  std::vector<std::filesystem::path> stale;
  for (auto it = std::filesystem::directory_iterator(Folder(file), error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string digits = name.substr(prefix.size());
    // At most nine digits, so the number fits a pid_t and stol cannot throw.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t writer = static_cast<pid_t>(std::stol(digits));
    // Signal 0 only checks that the process exists, and just ESRCH proves that it is gone. Our own
    // id counts as stale, so this must not run while this process is writing the file.
    if (writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH)) stale.push_back(it->path());
  }
  for (const auto& path : stale) std::filesystem::remove(path, error);
}

std::optional<std::filesystem::path> AtomicFile::SetAside(const std::filesystem::path& file, std::error_code& error) {
  const std::string stamp = ".corrupt-" + std::to_string(std::time(nullptr));
  std::filesystem::path aside = file;
  aside += stamp;
  // Tries the plain stamp, then "-1", "-2" and so on, because rename would overwrite an existing
  // file.
  for (int suffix = 1; std::filesystem::exists(aside, error); ++suffix) {
    aside = file;
    aside += stamp + "-" + std::to_string(suffix);
  }
  std::filesystem::rename(file, aside, error);
  if (error) return std::nullopt;
  return aside;
}

}  // namespace engine
