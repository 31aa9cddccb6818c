#include "engine/platform/JsonLinesFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {

bool JsonLinesFile::Append(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  if (lines.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  // One write of all the lines, so a reader never sees half a batch from a healthy disk.
  std::FILE* out = std::fopen(file.c_str(), "ab");
  bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const int writeErrno = errno;
  if (out && std::fclose(out) != 0) written = false;
  if (!written) {
    Log::Warning("cannot write " + file.string() + ": " + std::strerror(writeErrno));
  }
  return written;
}

}  // namespace engine
