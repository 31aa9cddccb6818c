/*
 * Appends a batch of lines to a file in a single write, putting a header line with the build's
 * identity in front when the file is missing or empty.
 */
#include "engine/platform/JsonLinesFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Version.h"

namespace engine {

// ordered_json keeps the keys in the order they are set here; plain json would sort them.
std::string JsonLinesFile::HeaderLine() {
  nlohmann::ordered_json build;
  build["game"] = Version::Name();
  build["version"] = Version::Number();
  build["commit"] = Version::Commit();
  nlohmann::ordered_json header;
  header["header"] = build;
  return header.dump();
}

bool JsonLinesFile::Append(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  // An empty batch succeeds without creating the file or its folder.
  if (lines.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::string text;
  const bool fresh = !std::filesystem::exists(file, error) || std::filesystem::file_size(file, error) == 0;
  if (fresh) text = HeaderLine() + '\n';
  for (const std::string& line : lines) text += line + '\n';
  // One write of all the lines, so a reader never sees half a batch from a healthy disk.
  std::FILE* out = std::fopen(file.c_str(), "ab");
  bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // Read before fclose, which may overwrite errno.
  const int writeErrno = errno;
  if (out && std::fclose(out) != 0) written = false;
  if (!written) {
    Log::Warning("cannot write " + file.string() + ": " + std::strerror(writeErrno));
  }
  return written;
}

}  // namespace engine
