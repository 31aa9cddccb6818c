#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Appends whole lines to a file, creating its folder; false, with a warning
/// naming the file, when they could not all be written. A new file starts with
/// one header line naming the build that wrote it:
/// {"header":{"game":"throng","version":"1.0.0","commit":"..."}}.
class JsonLinesFile {
 public:
  static bool Append(const std::filesystem::path& file, const std::vector<std::string>& lines);
  static std::string HeaderLine();
};

}  // namespace engine
