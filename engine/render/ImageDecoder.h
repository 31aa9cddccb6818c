#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A decoded image: RGBA8 pixels.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

/// Decodes a PNG or JPEG file's bytes into RGBA8, rows from the top down or,
/// for textures, from the bottom up. The size in its header is checked against
/// budget::kDecodedPixels before anything is decoded, so a small file that
/// claims a huge image is refused at once. False with `error` saying why.
bool DecodeImage(std::string_view bytes, bool bottomUp, DecodedImage& out, std::string& error);

}  // namespace engine
