#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

/// Reads a whole file for the game: only a regular file (a FIFO, device or
/// folder in its place is refused before anything blocks on it) and never
/// more than `maxBytes`, so a file that is larger, or grows while it is read,
/// is refused too. Every file the game opens goes through here.
class BoundedFile {
 public:
  enum class Status { Read, Missing, NotRegular, Unreadable, TooLarge };

  struct Result {
    Status status = Status::Missing;
    std::string bytes;    // the file's contents when read
    std::string problem;  // what is wrong, for a message after the file's name

    bool Ok() const { return status == Status::Read; }
  };

  static Result Read(const std::filesystem::path& file, size_t maxBytes);
  /// "16 MiB", "64 KiB" or "300 bytes".
  static std::string DescribeSize(size_t bytes);
};

}  // namespace engine
