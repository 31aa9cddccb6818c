// throng_icon: draws the launcher icons from the game's own characters. Renders
// assets/scenes/Icon.json off-screen, rounds the corners and writes the PNGs the
// install step ships. Run by tools/icon/make_icons.sh; the results are committed,
// so building the game never needs a GL context.
#include <cmath>
#include <cstdio>
#include <string>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#include "engine/object/World.h"
#include "engine/render/Bitmap.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kSource = 1024;
constexpr int kSizes[] = {512, 256, 128, 64};
constexpr float kCornerShare = 0.18f;  // corner radius as a share of the side

/// Alpha of a rounded square at pixel (x, y), with a one-pixel soft edge.
float Coverage(int x, int y, int side) {
  const float radius = kCornerShare * side;
  const float half = side * 0.5f;
  const float dx = std::fabs(x + 0.5f - half) - (half - radius);
  const float dy = std::fabs(y + 0.5f - half) - (half - radius);
  const float outside = std::hypot(std::fmax(dx, 0.0f), std::fmax(dy, 0.0f)) - radius;
  return std::fmin(std::fmax(0.5f - outside, 0.0f), 1.0f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: throng_icon ASSETS_DIR OUTPUT_DIR\n");
    return 2;
  }
  engine::Assets::SetRoot(argv[1]);
  const std::string output = argv[2];
  std::string error;
  std::unique_ptr<engine::OffscreenRenderer> renderer = engine::OffscreenRenderer::Create(kSource, kSource, error);
  if (!renderer) {
    std::fprintf(stderr, "throng_icon: cannot render off-screen: %s\n", error.c_str());
    return 1;
  }
  engine::World world;
  renderer->Attach(world);
  if (!world.GetSystem<engine::SceneSystem>().LoadSceneFile("scenes/Icon.json", "Icon")) return 1;
  for (int frame = 0; frame < 2; ++frame) world.Frame(1.0 / 60.0);
  engine::Bitmap image = renderer->ReadPixels();
  renderer->Detach();

  for (int y = 0; y < kSource; ++y) {
    for (int x = 0; x < kSource; ++x) {
      uint8_t* pixel = &image.Pixels()[(static_cast<size_t>(y) * kSource + x) * 4];
      pixel[3] = static_cast<uint8_t>(std::lround(255.0f * Coverage(x, y, kSource)));
    }
  }
  for (const int size : kSizes) {
    engine::Bitmap small(size, size);
    stbir_resize_uint8_srgb(image.Pixels().data(), kSource, kSource, 0, small.Pixels().data(), size, size, 0, 4, 3, 0);
    const std::string path = output + "/" + std::to_string(size) + ".png";
    if (!small.WritePng(path, error)) {
      std::fprintf(stderr, "throng_icon: %s\n", error.c_str());
      return 1;
    }
    std::printf("throng_icon: wrote %s\n", path.c_str());
  }
  return 0;
}
