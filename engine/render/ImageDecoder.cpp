/*
 * Turns encoded image bytes into RGBA8 pixels with stb_image, reading the header first and
 * decoding only when the size is within budget; `out` is written only on success.
 */
#include "engine/render/ImageDecoder.h"

#include <stb_image.h>

#include <climits>
#include <memory>

#include "engine/platform/Budgets.h"

namespace engine {

bool DecodeImage(std::string_view bytes, bool bottomUp, DecodedImage& out, std::string& error) {
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "not a readable image: too large";
    return false;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    error = std::string("not a readable image: ") + stbi_failure_reason();
    return false;
  }
  // The product is taken in 64 bits: 65536x65536 is 2^32 pixels, too many for a 32-bit int.
  if (width <= 0 || height <= 0 || int64_t{width} * height > budget::kDecodedPixels) {
    error = "the image is " + std::to_string(width) + "x" + std::to_string(height) + ", more than " +
            std::to_string(budget::kDecodedPixels) + " pixels";
    return false;
  }
  // The flip setting stays with the thread, so each call sets it afresh.
  stbi_set_flip_vertically_on_load_thread(bottomUp ? 1 : 0);
  // Asking for 4 channels gives RGBA whatever the file holds; `channels` still reports the file's
  // own count, so the copy below uses 4.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4), &stbi_image_free);
  if (!decoded) {
    error = std::string("not a readable image: ") + stbi_failure_reason();
    return false;
  }
  out.width = width;
  out.height = height;
  out.pixels.assign(decoded.get(), decoded.get() + static_cast<size_t>(width) * height * 4);
  return true;
}

}  // namespace engine
