#pragma once
#include <filesystem>
#include <optional>
#include <string>

/// Finds the folder the game's data files come from. `--assets DIR` wins when
/// given; otherwise the installed folder beside the binary (../share/throng),
/// then ./assets (a source checkout run from its root).
class AssetsFolder {
 public:
  /// The folder to use, or nothing with `problem` naming every folder tried and what each lacks.
  static std::optional<std::filesystem::path> Find(const std::filesystem::path& given,
                                                   const std::filesystem::path& executable, std::string& problem);
  /// What keeps `folder` from being an assets folder; empty when it is one.
  static std::string Missing(const std::filesystem::path& folder);
  /// This process's own binary.
  static std::filesystem::path Executable();
};
