#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Pixels for the renderer, rows from the bottom up. RGBA8 has four bytes per
/// pixel; Alpha8 one (coverage, used by font atlases).
class Texture {
 public:
  enum class Format { RGBA8, Alpha8 };
  enum class Wrap { Repeat, Clamp };

  Texture(int width, int height, Format format, std::vector<uint8_t> pixels);

  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Format PixelFormat() const { return format_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  void SetPixels(std::vector<uint8_t> pixels);

  Wrap WrapMode() const { return wrap_; }
  void SetWrapMode(Wrap wrap);
  bool Mipmaps() const { return mipmaps_; }
  void SetMipmaps(bool mipmaps);

  /// Reads a PNG or JPEG under the assets folder; throws LoadError.
  static std::shared_ptr<Texture> LoadAsset(const std::string& assetPath);

 private:
  uint64_t id_;
  uint64_t version_ = 1;
  int width_;
  int height_;
  Format format_;
  std::vector<uint8_t> pixels_;
  Wrap wrap_ = Wrap::Repeat;
  bool mipmaps_ = true;
};

}  // namespace engine
