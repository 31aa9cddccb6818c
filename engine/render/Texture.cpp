/*
 * Keeps pixels in main memory under an id and a version. The version grows with every change of
 * pixels or sampling settings, so a holder of a copy can tell that it is out of date. LoadAsset
 * decodes an image file into a new RGBA8 texture.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <atomic>
#include <cstring>
#include <stdexcept>

#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"

namespace engine {

namespace {
size_t BytesPerPixel(Texture::Format format) { return format == Texture::Format::RGBA8 ? 4 : 1; }
}  // namespace

Texture::Texture(int width, int height, Format format, std::vector<uint8_t> pixels)
    : id_([] {
        // Atomic, so textures constructed on different threads still get different ids.
        static std::atomic<uint64_t> next{1};
        return next++;
      }()),
      width_(width),
      height_(height),
      format_(format),
      pixels_(std::move(pixels)) {
  // Reads the member because the parameter has been moved from. A 4 x 2 texture needs 32 bytes as
  // RGBA8 and 8 as Alpha8.
  if (width <= 0 || height <= 0 || pixels_.size() != static_cast<size_t>(width) * height * BytesPerPixel(format)) {
    throw std::invalid_argument("texture of " + std::to_string(width) + "x" + std::to_string(height) + " given " +
                                std::to_string(pixels_.size()) + " bytes");
  }
}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
  // Checked before anything changes, so a throw leaves pixels and version as they were.
  if (pixels.size() != pixels_.size()) throw std::invalid_argument("texture pixels change size");
  pixels_ = std::move(pixels);
  ++version_;
}

void Texture::SetWrapMode(Wrap wrap) {
  wrap_ = wrap;
  ++version_;
}

void Texture::SetMipmaps(bool mipmaps) {
  mipmaps_ = mipmaps;
  ++version_;
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& assetPath) {
  const std::string bytes = Assets::ReadText(assetPath);
  int width = 0, height = 0, channels = 0;
  // Image files start with the top row, this class with the bottom one. The setting applies to the
  // calling thread only.
  stbi_set_flip_vertically_on_load_thread(1);
  // The final 4 asks for four channels whatever the file has, so the size below uses 4 and not
  // `channels`.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!data) throw LoadError(assetPath, "", std::string("not a readable image: ") + stbi_failure_reason());
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  return std::make_shared<Texture>(width, height, Format::RGBA8, std::move(pixels));
}

}  // namespace engine
