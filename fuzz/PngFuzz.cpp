// Feeds arbitrary bytes to the image decoder as the contents of a PNG (or
// JPEG) file. It either refuses them with a reason or gives RGBA pixels of
// the size it says, within the pixel budget.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/Budgets.h"
#include "engine/render/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::DecodedImage image;
  std::string error;
  if (!engine::DecodeImage(bytes, (size & 1) != 0, image, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const int64_t pixels = int64_t{image.width} * image.height;
  if (image.width <= 0 || image.height <= 0 || pixels > engine::budget::kDecodedPixels ||
      image.pixels.size() != static_cast<size_t>(pixels) * 4) {
    std::abort();
  }
  return 0;
}
