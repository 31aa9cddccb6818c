/*
 * Turns asset paths into files under one process-wide root folder and reads them whole into
 * memory. ReadText and Exists both go through Resolve, which judges a path first by its text and
 * then by its canonical location, so links are followed before the containment check. ReadText
 * then hands the file to ReadFile, which applies the size limit while reading.
 */
#include "engine/scene/Assets.h"

#include <fstream>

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
    // Compares whole parts: "a..b" passes, while "a/../b" is refused although it would stay
    // inside.
    if (part == "..") throw LoadError(path, "", "asset paths may not leave the assets folder");
  }
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(Root(), error);
  const std::filesystem::path full = std::filesystem::weakly_canonical(root / relative, error);
  if (error) throw LoadError(path, "", "cannot resolve the asset path: " + error.message());
  // Compared part by part, not as text: with the root /data/assets, the file /data/assets2/x
  // differs at the last root part and is refused.
  auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (rootEnd != root.end()) throw LoadError(path, "", "asset path points outside the assets folder");
  return full;
}

// Throws LoadError for a path Resolve refuses; false means a usable path with no regular file
// there.
bool Assets::Exists(std::string_view assetPath) {
  std::error_code error;
  return std::filesystem::is_regular_file(Resolve(assetPath), error);
}

std::string Assets::ReadText(std::string_view assetPath) {
  const std::string path(assetPath);
  const std::filesystem::path file = Resolve(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) throw LoadError(path, "", "no such asset file");
  return ReadFile(file, path);
}

std::string Assets::ReadFile(const std::filesystem::path& file, const std::string& name) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) throw LoadError(name, "", "no such file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(name, "", "cannot open the file");
  std::string text;
  char chunk[1 << 16];
  // The last chunk is usually short: read() then fails, but gcount() still holds the bytes it got.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    if (text.size() + static_cast<std::size_t>(in.gcount()) > kMaxFileSize) {
      throw LoadError(name, "", "file larger than " + std::to_string(kMaxFileSize >> 20) + " MiB");
    }
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) throw LoadError(name, "", "cannot read the file");
  return text;
}

}  // namespace engine
