/*
 * Holds RGBA images in memory and moves them to and from files through stb. WritePng goes through
 * a temporary file, while ReadFile decodes into a new Bitmap and replaces out only on success.
 */
#include "engine/render/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>

namespace engine {

Bitmap::Bitmap(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

bool Bitmap::WritePng(const std::string& path, std::string& error) const {
  if (width_ <= 0 || height_ <= 0) {
    error = "the image is empty";
    return false;
  }
  // Write beside the target and rename, so a failed write leaves no half file.
  const std::string temporary = path + ".partial";
  if (!stbi_write_png(temporary.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
    std::remove(temporary.c_str());
    error = "cannot write " + path;
    return false;
  }
  std::error_code code;
  std::filesystem::rename(temporary, path, code);
  if (code) {
    std::remove(temporary.c_str());
    error = "cannot write " + path + ": " + code.message();
    return false;
  }
  return true;
}

bool Bitmap::ReadFile(const std::string& path, Bitmap& out, std::string& error) {
  int width = 0, height = 0, channels = 0;
  // Clears stb's flip setting for this thread, so rows arrive from the top down.
  stbi_set_flip_vertically_on_load_thread(0);
  // The final 4 forces four channels whatever the file has, matching the size of pixels_.
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) {
    error = "cannot read " + path + ": " + stbi_failure_reason();
    return false;
  }
  out = Bitmap(width, height);
  std::copy(data, data + out.pixels_.size(), out.pixels_.begin());
  // stb allocated the buffer, so it must be freed once copied.
  stbi_image_free(data);
  return true;
}

}  // namespace engine
