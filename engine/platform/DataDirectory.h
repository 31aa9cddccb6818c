#pragma once
#include <filesystem>

namespace engine {

/// Where the game keeps its files: --data-dir, else $XDG_DATA_HOME/throng,
/// else ~/.local/share/throng. Created on first use.
class DataDirectory {
 public:
  static std::filesystem::path Get();
  static void Set(std::filesystem::path directory);
};

}  // namespace engine
