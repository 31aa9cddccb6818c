/*
 * Holds an image as rows of four-byte pixels and moves it to and from files. Writing produces a
 * PNG through a temporary file; reading goes through the size-limited BoundedFile and then
 * DecodeImage. Failures return false with a message naming the path.
 */
#include "engine/render/Bitmap.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/Budgets.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

// The cast comes first so the product is computed in size_t, not int; the pixels start as zero
// bytes.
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
  const BoundedFile::Result read = BoundedFile::Read(path, budget::kAssetFileBytes);
  DecodedImage image;
  if (!read.Ok()) {
    error = "cannot read " + path + ": " + read.problem;
    return false;
  }
  if (!DecodeImage(read.bytes, false, image, error)) {
    // The decoder's own reason is already in error and gets the path put in front.
    error = "cannot read " + path + ": " + error;
    return false;
  }
  // out is replaced only now, so a failed read leaves it as it was.
  out = Bitmap(image.width, image.height);
  out.pixels_ = std::move(image.pixels);
  return true;
}

}  // namespace engine
