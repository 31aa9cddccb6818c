#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// Parses the text of a data file. Nesting is limited in a pass over the text,
/// so a deeply nested file is refused before any of it is built; every fault
/// throws LoadError naming the file.
class JsonReader {
 public:
  static constexpr int kMaxDepth = 256;

  static nlohmann::json Parse(std::string_view text, const std::string& file);
};

}  // namespace engine
