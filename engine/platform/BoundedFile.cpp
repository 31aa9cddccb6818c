/*
 * Opens a path without blocking, asks the open descriptor what it is and how big, then reads to
 * end of file while holding the total to the caller's limit. Asking the descriptor and not the
 * path means that the object examined is the one read. Failures return through one helper with a
 * status, a phrase for the message and no bytes.
 */
#include "engine/platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

BoundedFile::Result Failed(BoundedFile::Status status, std::string problem) {
  BoundedFile::Result result;
  result.status = status;
  result.problem = std::move(problem);
  return result;
}

/// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// Uses a larger unit just when it divides evenly, so the size in a message is exact: 65536 gives
// "64 KiB", while 1536 stays "1536 bytes".
std::string BoundedFile::DescribeSize(size_t bytes) {
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

BoundedFile::Result BoundedFile::Read(const std::filesystem::path& file, size_t maxBytes) {
  // Non-blocking, so a FIFO's open returns at once and fstat can refuse it.
  const Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (in.fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return Failed(Status::Missing, "no such file");
    if (error == EISDIR) return Failed(Status::NotRegular, "not a regular file (a folder)");
    return Failed(Status::Unreadable, std::string("cannot be read (") + std::strerror(error) + ")");
  }
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) {
    return Failed(Status::Unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
  }
  if (!S_ISREG(info.st_mode)) return Failed(Status::NotRegular, "not a regular file (" + KindOf(info.st_mode) + ")");
  const std::string tooLarge = "file larger than " + DescribeSize(maxBytes);
  if (static_cast<uint64_t>(info.st_size) > maxBytes) return Failed(Status::TooLarge, tooLarge);

  Result result;
  // The spare byte leaves room for the read that reports end of file: a 10-byte file fills 10 of
  // 11, and the next call returns 0 without growing the buffer.
  result.bytes.resize(static_cast<size_t>(info.st_size) + 1);
  size_t filled = 0;
  for (;;) {
    // Reached when the file yields more than fstat reported. The buffer must grow before the next
    // read, since a zero-length read returns 0 and would pass for end of file; one byte past the
    // limit is enough to prove excess.
    if (filled == result.bytes.size()) {
      if (filled > maxBytes) return Failed(Status::TooLarge, tooLarge);
      result.bytes.resize(std::min(maxBytes + 1, filled * 2 + 4096));
    }
    const ssize_t got = ::read(in.fd, result.bytes.data() + filled, result.bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failed(Status::Unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled > maxBytes) return Failed(Status::TooLarge, tooLarge);
  result.bytes.resize(filled);
  result.status = Status::Read;
  return result;
}

}  // namespace engine
