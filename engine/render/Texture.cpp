/*
 * Holds pixels under an id that stays fixed while each setter moves the version on, which is how
 * UploadTracker notices that its last upload is out of date. The constructor checks the byte count
 * and SetPixels keeps it, so pixels, size and format go on agreeing.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cstring>
#include <stdexcept>

#include "engine/render/ImageDecoder.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"

namespace engine {

namespace {
size_t BytesPerPixel(Texture::Format format) { return format == Texture::Format::RGBA8 ? 4 : 1; }
}  // namespace

Texture::Texture(int width, int height, Format format, std::vector<uint8_t> pixels)
    : id_([] {
        // Atomic, so textures made on several threads get distinct ids; 0 stays free for
        // UploadTracker's answer for no texture.
        static std::atomic<uint64_t> next{1};
        return next++;
      }()),
      width_(width),
      height_(height),
      format_(format),
      pixels_(std::move(pixels)) {
  // Reads pixels_ because the parameter is already moved from. A 4x2 RGBA8 texture needs 4 * 2 * 4
  // = 32 bytes.
  if (width <= 0 || height <= 0 || pixels_.size() != static_cast<size_t>(width) * height * BytesPerPixel(format)) {
    throw std::invalid_argument("texture of " + std::to_string(width) + "x" + std::to_string(height) + " given " +
                                std::to_string(pixels_.size()) + " bytes");
  }
}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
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
  DecodedImage image;
  std::string error;
  if (!DecodeImage(Assets::ReadText(assetPath), true, image, error)) throw LoadError(assetPath, "", error);
  return std::make_shared<Texture>(image.width, image.height, Format::RGBA8, std::move(image.pixels));
}

}  // namespace engine
