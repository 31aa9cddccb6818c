/*
 * Maps asset paths to files under one process-wide root folder and reads them whole, up to
 * kMaxFileSize. Exists and ReadText go through Resolve, which first refuses bad text and then
 * checks where the path really leads; ReadFile takes a file path as given and skips those checks.
 * Refusals and read failures come out as LoadError.
 */
#include "engine/scene/Assets.h"

#include "engine/platform/BoundedFile.h"
#include "engine/scene/LoadError.h"

namespace engine {

namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = "assets";
  return root;
}
}  // namespace

const std::filesystem::path& Assets::Root() { return RootPath(); }

void Assets::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

std::filesystem::path Assets::Resolve(std::string_view assetPath) {
  const std::string path(assetPath);
  if (path.empty()) throw LoadError(path, "", "empty asset path");
  if (path.size() > 1024) throw LoadError(path.substr(0, 64) + "...", "", "asset path too long");
  if (path.front() == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) {
    throw LoadError(path, "", "asset paths must be relative to the assets folder");
  }
  const std::filesystem::path relative(path);
  for (const auto& part : relative) {
    if (part == "..") throw LoadError(path, "", "asset paths may not leave the assets folder");
  }
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(Root(), error);
  // Follows links in the part of the path that exists, so the check below sees the real location;
  // a file that does not exist is no error here.
  const std::filesystem::path full = std::filesystem::weakly_canonical(root / relative, error);
  if (error) throw LoadError(path, "", "cannot resolve the asset path: " + error.message());
  // Compares whole path parts, not characters: with root /a/assets, the path /a/assets2/x differs
  // at assets2 and is refused.
  auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (rootEnd != root.end()) throw LoadError(path, "", "asset path points outside the assets folder");
  return full;
}

bool Assets::Exists(std::string_view assetPath) {
  std::error_code error;
  // The error code only keeps the file check from throwing; Resolve still throws LoadError for a
  // refused path.
  return std::filesystem::is_regular_file(Resolve(assetPath), error);
}

std::string Assets::ReadText(std::string_view assetPath) {
  const std::string path(assetPath);
  BoundedFile::Result read = BoundedFile::Read(Resolve(path), kMaxFileSize);
  if (read.status == BoundedFile::Status::Missing) throw LoadError(path, "", "no such asset file");
  if (!read.Ok()) throw LoadError(path, "", read.problem);
  return std::move(read.bytes);
}

std::string Assets::ReadFile(const std::filesystem::path& file, const std::string& name) {
  BoundedFile::Result read = BoundedFile::Read(file, kMaxFileSize);
  if (!read.Ok()) throw LoadError(name, "", read.problem);
  return std::move(read.bytes);
}

}  // namespace engine
