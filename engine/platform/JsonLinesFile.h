#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Appends whole lines to a file, creating its folder; false, with a warning
/// naming the file, when they could not all be written.
class JsonLinesFile {
 public:
  static bool Append(const std::filesystem::path& file, const std::vector<std::string>& lines);
};

}  // namespace engine
