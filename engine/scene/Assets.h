#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Budgets.h"

namespace engine {

/// The assets folder and safe access to the files in it. Asset paths are
/// relative, slash-separated and may not leave the folder: absolute paths,
/// ".." parts and links pointing outside are refused.
class Assets {
 public:
  static const std::filesystem::path& Root();
  static void SetRoot(std::filesystem::path root);

  /// The file for an asset path; throws LoadError (file = the asset path) when
  /// the path is unsafe. Does not check that the file exists.
  static std::filesystem::path Resolve(std::string_view assetPath);
  static bool Exists(std::string_view assetPath);
  static constexpr std::size_t kMaxFileSize = budget::kAssetFileBytes;
  /// Reads a whole asset file (at most kMaxFileSize); throws LoadError.
  static std::string ReadText(std::string_view assetPath);
  /// Reads a regular file anywhere (BoundedFile, at most kMaxFileSize); `name` is what errors call it.
  static std::string ReadFile(const std::filesystem::path& file, const std::string& name);
};

}  // namespace engine
