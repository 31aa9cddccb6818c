// Pixel checks of what the screenshot test does not pin: billboards from a
// source, texture offsets, camera rectangles, canvases drawing with their
// camera, and a frame drawn beside the game keeping the scene as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine;

// Supplies a single red billboard at (0, 0, 5), straight ahead of a camera that MakeCamera leaves
// at the origin.
class DotSource : public BillboardSource {
 public:
  void CollectBillboards(std::vector<BillboardBatch>& out) override {
    BillboardBatch& batch = out.emplace_back();
    batch.billboards.push_back({{0, 0, 5}, 2.0f, {1, 0, 0, 1}, 0});
  }
};

class DrawingTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    std::string error;
    renderer_ = OffscreenRenderer::Create(64, 64, error);
    if (!renderer_) GTEST_SKIP() << "no OpenGL context can be created here: " << error;
    renderer_->Attach(World());
  }
  void TearDown() override {
    renderer_.reset();
    WorldFixture::TearDown();
  }
  Camera* MakeCamera(const Color& background) {
    auto* camera = Create("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(background);
    return camera;
  }
  /// An unlit material showing `texture`; the test holds it, so it outlives a renderer's own copy.
  static std::shared_ptr<Material> Unlit(const std::shared_ptr<Texture>& texture) {
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    material->SetLit(false);
    return material;
  }
  /// A quad with `material` that just fills the default 60-degree view.
  GameObject* FullViewQuad(const std::shared_ptr<Material>& material) {
    GameObject* quad = Create("Track");
    quad->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(Primitives::Quad()));
    quad->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    quad->GetTransform().SetPosition({0, 0, 1});
    const float fit = 2 * std::tan(30 * kDeg2Rad);
    quad->GetTransform().SetLocalScale({fit, fit, 1});
    return quad;
  }
  /// The pixel at (x, y) from the top left, as 0..255 red, green, blue.
  glm::ivec3 At(const Bitmap& image, int x, int y) {
    const uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2]};
  }
  std::unique_ptr<OffscreenRenderer> renderer_;
  DotSource dots_;  // outlives the world, which keeps a pointer to it
};

TEST_F(DrawingTest, BillboardsShowAsSoftDotsFacingTheCamera) {
  MakeCamera({0, 0, 0, 1});
  World().GetSystem<RenderSystem>().AddBillboardSource(dots_);
  Step();
  const Bitmap image = renderer_->ReadPixels();
  // The picture is 64 by 64, so (32, 32) is its middle. Limits are used in place of exact values
  // because the dot has soft edges.
  EXPECT_GT(At(image, 32, 32).x, 200) << "the dot's centre";
  EXPECT_LT(At(image, 2, 2).x, 10) << "the background";
}

TEST_F(DrawingTest, TextureOffsetScrollsTheTexture) {
  MakeCamera({0, 0, 0, 1});
  // Red on the left half, green on the right, repeating.
  std::vector<uint8_t> pixels;
  for (int x = 0; x < 8; ++x) pixels.insert(pixels.end(), {uint8_t(x < 4 ? 255 : 0), uint8_t(x < 4 ? 0 : 255), 0, 255});
  auto texture = std::make_shared<Texture>(8, 1, Texture::Format::RGBA8, pixels);
  texture->SetMipmaps(false);
  const auto material = Unlit(texture);
  GameObject* track = FullViewQuad(material);
  const auto leftOfCentre = [&] {
    Step();
    return At(renderer_->ReadPixels(), 16, 32);  // a quarter of the way across
  };
  EXPECT_EQ(leftOfCentre(), glm::ivec3(255, 0, 0));
  track->GetComponent<MeshRenderer>()->GetMaterial()->SetMainTextureOffset({0.5f, 0});
  EXPECT_EQ(leftOfCentre(), glm::ivec3(0, 255, 0));
  EXPECT_EQ(material->MainTextureOffset(), Vec2(0, 0)) << "the renderer's own copy scrolled, not the shared material";
}

TEST_F(DrawingTest, CamerasFillTheirRectanglesAndCameraCanvasesDrawInside) {
  MakeCamera({0, 0, 1, 1});
  Camera* right = MakeCamera({0, 1, 0, 1});
  // The higher depth puts this camera on top of the first one, which fills the whole picture.
  right->SetDepth(1);
  right->SetRect({0.5f, 0, 0.5f, 1});
  auto* canvas = Create("Canvas")->AddComponent<Canvas>();
  canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(right);
  GameObject* panel = Create("Panel", &canvas->GetTransform());
  panel->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 0.5f});  // the lower half of the canvas
  // With no extra size the panel is exactly its anchor rectangle.
  panel->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  panel->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  Step();
  const Bitmap image = renderer_->ReadPixels();
  // The four probes sit on both sides of each border. The right camera owns columns 32 to 63, and
  // the panel its rows 32 to 63 counted from the top, since canvas y grows upwards.
  EXPECT_EQ(At(image, 10, 10), glm::ivec3(0, 0, 255)) << "left half: the first camera";
  EXPECT_EQ(At(image, 50, 10), glm::ivec3(0, 255, 0)) << "right half, top: the second camera";
  EXPECT_EQ(At(image, 50, 54), glm::ivec3(255, 0, 0)) << "right half, bottom: its canvas";
  EXPECT_EQ(At(image, 10, 54), glm::ivec3(0, 0, 255)) << "the canvas stays in its camera's rectangle";
}

TEST_F(DrawingTest, AFrameHandedOverShowsTheSceneAsItWasThoughTheGameChangesAndFreesItAtOnce) {
  MakeCamera({0, 0, 0, 1});
  const auto plain = [](uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pixels;
    for (int x = 0; x < 8; ++x) pixels.insert(pixels.end(), {r, g, b, 255});
    return pixels;
  };
  auto texture = std::make_shared<Texture>(8, 1, Texture::Format::RGBA8, plain(255, 0, 0));
  const auto material = Unlit(texture);
  FullViewQuad(material);
  // A marker in front, up and to the left, whose mesh and material only it holds.
  GameObject* marker = Create("Marker");
  marker->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(Primitives::Quad()));
  auto* paint = marker->AddComponent<MeshRenderer>();
  paint->SetSharedMaterial(std::make_shared<Material>(Color{1, 1, 0, 1}));
  paint->GetMaterial()->SetLit(false);
  marker->GetTransform().SetPosition({-0.2f, 0.2f, 0.9f});
  marker->GetTransform().SetLocalScale({0.2f, 0.2f, 1});

  Step();
  // The frame may still be drawing: the game repaints the texture, recolours the track and frees the marker.
  texture->SetPixels(plain(0, 0, 255));
  material->SetColor({0, 1, 1, 1});
  World().DestroyImmediate(marker);
  const Bitmap handedOver = renderer_->ReadPixels();
  EXPECT_EQ(At(handedOver, 44, 44), glm::ivec3(255, 0, 0)) << "the track as it was";
  EXPECT_EQ(At(handedOver, 20, 20), glm::ivec3(255, 255, 0)) << "the marker as it was";

  Step();
  const Bitmap next = renderer_->ReadPixels();
  EXPECT_EQ(At(next, 44, 44), glm::ivec3(0, 0, 255)) << "the repainted, recoloured track";
  EXPECT_EQ(At(next, 20, 20), glm::ivec3(0, 0, 255)) << "the marker is gone";
}

}  // namespace
