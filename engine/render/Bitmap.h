#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// RGBA8 pixels, rows from the top down (as image files store them).
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::vector<uint8_t>& Pixels() { return pixels_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  const uint8_t* Pixel(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }

  /// Writes a PNG; false (with `error` filled) when the file cannot be written.
  bool WritePng(const std::string& path, std::string& error) const;
  /// Reads a PNG or JPEG file; false (with `error` filled) when it cannot.
  static bool ReadFile(const std::string& path, Bitmap& out, std::string& error);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
