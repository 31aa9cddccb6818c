// Draws a small scene off-screen and compares it with the stored picture.
// Set THRONG_UPDATE_GOLDEN=1 to store the picture drawn instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine;

// Points into the source tree, not the data directory, so that an updated picture lands where
// later runs read it.
const std::filesystem::path kGoldenDir = std::filesystem::path(THRONG_TEST_SOURCE_DIR) / "engine/render/golden";

class ScreenshotTest : public testing_support::WorldFixture {
 protected:
  // The picture is 270 by 480. Where no context can be created the test is skipped, as no picture
  // can be drawn to compare.
  void SetUp() override {
    std::string error;
    renderer_ = OffscreenRenderer::Create(270, 480, error);
    if (!renderer_) GTEST_SKIP() << "no OpenGL context can be created here: " << error;
    renderer_->Attach(World());
  }
  // The attached renderer is released before the base class tears down.
  void TearDown() override {
    renderer_.reset();
    WorldFixture::TearDown();
  }

  // Position and scale are local: relative to the parent when one is given, otherwise the same as
  // in the world.
  GameObject* Part(const char* name, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                   const Vec3& position, const Vec3& scale, Transform* parent = nullptr) {
    GameObject* object = Create(name, parent);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalScale(scale);
    return object;
  }

  // The root marks the feet and carries the shadow. The capsule is 2 units high before scaling, so
  // the body covers heights 0.25 to 0.95, and the head covers 1.04 to 1.46 above it.
  void Character(const Vec3& position, const std::shared_ptr<Material>& material) {
    GameObject* root = Create("Character");
    root->GetTransform().SetPosition(position);
    root->AddComponent<BlobShadow>();
    Part("Body", capsule_, material, {0, 0.6f, 0}, {0.5f, 0.35f, 0.5f}, &root->GetTransform());
    Part("Head", sphere_, material, {0, 1.25f, 0}, {0.42f, 0.42f, 0.42f}, &root->GetTransform());
  }

  // Where both anchors are equal, size is the element's full size. Where they differ, the element
  // stretches with its parent and size is added to that stretch, so a negative value shrinks it.
  RectTransform* Element(const char* name, Transform& parent, const Vec2& anchorMin, const Vec2& anchorMax,
                         const Vec2& position, const Vec2& size) {
    GameObject* object = Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
  }

  /// A top bar with a money counter, a progress bar and a rounded button with a label.
  void Hud() {
    GameObject* canvasObject = Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform& root = canvasObject->GetTransform();

    // Hangs from the middle of the top edge; a negative y moves down from there.
    RectTransform* bar = Element("MoneyBar", root, {0.5f, 1}, {0.5f, 1}, {0, -90}, {520, 90});
    auto* barImage = bar->GetGameObject().AddComponent<Image>();
    barImage->SetColor({0.1f, 0.12f, 0.2f, 0.6f});
    // Half of the bar's height of 90, which rounds its ends completely.
    barImage->SetCornerRadius(45);
    RectTransform* coin = Element("Coin", bar->GetTransform(), {0, 0.5f}, {0, 0.5f}, {55, 0}, {60, 60});
    auto* coinImage = coin->GetGameObject().AddComponent<Image>();
    coinImage->SetColor({1.0f, 0.78f, 0.15f, 1});
    // Half of the side length, which turns the 60 by 60 square into a disc.
    coinImage->SetCornerRadius(30);
    // Stretches over the bar but is 120 narrower, 400 of 520, and is shifted 40 to the right to
    // leave room for the coin.
    RectTransform* amount = Element("Amount", bar->GetTransform(), {0, 0}, {1, 1}, {40, 0}, {-120, 0});
    auto* amountText = amount->GetGameObject().AddComponent<Text>();
    amountText->SetText("1250");
    amountText->SetFontSize(60);
    amountText->SetFontStyle(Font::Style::Bold);

    // Spans from 10% to 90% of the canvas width, so only its height of 28 is a fixed size.
    RectTransform* track = Element("Progress", root, {0.1f, 1}, {0.9f, 1}, {0, -200}, {0, 28});
    auto* trackImage = track->GetGameObject().AddComponent<Image>();
    trackImage->SetColor({1, 1, 1, 0.7f});
    trackImage->SetCornerRadius(14);
    RectTransform* fill = Element("Fill", track->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* fillImage = fill->GetGameObject().AddComponent<Image>();
    fillImage->SetColor({1.0f, 0.78f, 0.15f, 1});
    fillImage->SetCornerRadius(14);
    // Sits on the track and is handed the fill's rectangle, so the slider's value decides how much
    // of the track looks filled.
    auto* slider = track->GetGameObject().AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetValue(0.4f);

    // Anchored to the bottom edge, so a positive y lifts it into the canvas.
    RectTransform* button = Element("Button", root, {0.5f, 0}, {0.5f, 0}, {0, 200}, {560, 150});
    auto* buttonImage = button->GetGameObject().AddComponent<Image>();
    buttonImage->SetColor({0.16f, 0.47f, 0.96f, 1});
    buttonImage->SetCornerRadius(40);
    RectTransform* label = Element("Label", button->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* labelText = label->GetGameObject().AddComponent<Text>();
    labelText->SetText("TAP TO PLAY");
    labelText->SetFontSize(64);
    labelText->SetFontStyle(Font::Style::Bold);

    // Hangs from the top right corner, moved left and down. The radius of 50 makes the 100 by 100
    // image a disc, of which the radial fill shows 0.7.
    RectTransform* timer = Element("Timer", root, {1, 1}, {1, 1}, {-80, -300}, {100, 100});
    auto* timerImage = timer->GetGameObject().AddComponent<Image>();
    timerImage->SetColor({0.93f, 0.27f, 0.20f, 1});
    timerImage->SetType(Image::Type::Filled);
    timerImage->SetFillMethod(Image::FillMethod::Radial360);
    timerImage->SetFillOrigin(2);
    timerImage->SetFillAmount(0.7f);
    timerImage->SetCornerRadius(50);
  }

  // Created in SetUp and empty when the test is skipped.
  std::unique_ptr<OffscreenRenderer> renderer_;
  // Shared by the characters, so that they differ only in material and position.
  std::shared_ptr<Mesh> capsule_ = std::make_shared<Mesh>(Primitives::Capsule());
  std::shared_ptr<Mesh> sphere_ = std::make_shared<Mesh>(Primitives::Sphere());
  std::shared_ptr<Mesh> cube_ = std::make_shared<Mesh>(Primitives::Cube());
};

struct Rgb {
  int r, g, b;
};

/// The colour where a world point lands in the picture (screen y grows upwards, rows downwards).
Rgb ColourAt(const Bitmap& image, const Camera& camera, const Vec3& world) {
  // Screen coordinates serve directly as picture columns and rows, so the camera's screen must
  // have the size of the picture.
  const Vec3 screen = camera.WorldToScreenPoint(world);
  // A point outside the view is moved to the nearest border pixel, which keeps the read inside the
  // image.
  const int x = std::clamp(static_cast<int>(screen.x), 0, image.Width() - 1);
  // Flips y: in a picture 480 high, screen y 0 becomes row 479.
  const int y = std::clamp(image.Height() - 1 - static_cast<int>(screen.y), 0, image.Height() - 1);
  const uint8_t* p = image.Pixel(x, y);
  return {p[0], p[1], p[2]};
}

/// Mean absolute difference per channel, and the share of pixels off by more than 48 in any channel.
void Compare(const Bitmap& actual, const Bitmap& expected, double& mean, double& badShare) {
  double sum = 0;
  size_t bad = 0;
  // The size comes from the actual picture alone, so the expected one must have the same
  // dimensions; the caller asserts that first. An empty picture would lead to a division by zero
  // below.
  const size_t pixels = static_cast<size_t>(actual.Width()) * actual.Height();
  for (size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    // Pixels take four bytes, and the fourth, alpha, is left out of the comparison.
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(int(actual.Pixels()[i * 4 + c]) - int(expected.Pixels()[i * 4 + c]));
      sum += d;
      // The worst channel decides whether the pixel counts as bad, so a change in a single colour
      // is not averaged away.
      worst = std::max(worst, d);
    }
    if (worst > 48) ++bad;
  }
  // Three channels for each pixel, which leaves the mean on the 0 to 255 scale.
  mean = sum / (pixels * 3.0);
  badShare = static_cast<double>(bad) / static_cast<double>(pixels);
}

TEST_F(ScreenshotTest, SmallSceneMatchesTheStoredPicture) {
  GameObject* cameraObject = Create("Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetFieldOfView(45);
  // Above and behind the team, looking down, so that members, coins and enemy appear at different
  // heights in the picture.
  cameraObject->GetTransform().SetPosition({0, 9, -9});
  cameraObject->GetTransform().LookAt({0, 0, 1.5f});

  Create("Sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({50, -30, 0});

  auto ground = std::make_shared<Material>(Color{0.82f, 0.85f, 0.90f, 1});
  auto crate = std::make_shared<Material>(Color{0.85f, 0.60f, 0.35f, 1});
  auto player = std::make_shared<Material>(Color{0.16f, 0.47f, 0.96f, 1});
  auto free = std::make_shared<Material>(Color{0.80f, 0.80f, 0.82f, 1});
  auto enemy = std::make_shared<Material>(Color{0.93f, 0.27f, 0.20f, 1});
  auto gold = std::make_shared<Material>(Color{1.0f, 0.78f, 0.15f, 1});
  // The alpha of 0.4 goes with the transparent flag set below, so the ground shows through the
  // fan.
  auto cone = std::make_shared<Material>(Color{1.0f, 0.85f, 0.2f, 0.4f});
  cone->SetTransparent(true);
  cone->SetLit(false);

  Part("Ground", std::make_shared<Mesh>(Primitives::Plane()), ground, {0, 0, 0}, {1, 1, 1});
  std::vector<Vec3> members, coins;
  // Five members at x from -1.6 to 1.6, with z alternating between -1.0 and -0.7.
  for (int i = 0; i < 5; ++i) members.push_back({-1.6f + 0.8f * i, 0, -1.0f + 0.3f * (i % 2)});
  // Four coins at x from -1.2 to 1.2, halfway between the members' x positions.
  for (int i = 0; i < 4; ++i) coins.push_back({-1.2f + 0.8f * i, 0.3f, 1.0f});
  const Vec3 foe{0, 0, 4};
  for (const Vec3& at : members) Character(at, player);
  Character({-2.5f, 0, 1.5f}, free);
  Character({2.2f, 0, 1.2f}, free);
  Character(foe, enemy);
  for (const Vec3& at : coins) {
    // The cylinder is 2 units high before scaling, so 0.05 leaves a disc 0.1 thick and 0.4 across.
    GameObject* coin = Part("Coin", std::make_shared<Mesh>(Primitives::Cylinder()), gold, at, {0.4f, 0.05f, 0.4f});
    // The quarter turn about x stands the disc on its edge.
    coin->GetTransform().SetEulerAngles({90, 20, 0});
  }
  Part("Crate", cube_, crate, {2.2f, 0.5f, 3}, {1, 1, 1});

  // The enemy's vision: a flat fan in front of it, as the game builds it.
  auto fan = std::make_shared<Mesh>();
  // Vertex 0 is the fan's tip, so the rim vertex of step k has index k + 1.
  std::vector<Vec3> vertices{{0, 0, 0}};
  std::vector<int> triangles;
  // Runs from 45 to 135 degrees in steps of 4.5, a quarter circle centred on +z: 21 rim vertices
  // and 20 triangles.
  for (int k = 0; k <= 20; ++k) {
    const float theta = (45.0f + 4.5f * k) * kDeg2Rad;
    vertices.push_back({std::cos(theta) * 3.0f, 0, std::sin(theta) * 3.0f});
    // The first step has no earlier rim vertex to join. Listing k + 1 before k makes the triangles
    // face up, towards the camera.
    if (k > 0) triangles.insert(triangles.end(), {0, k + 1, k});
  }
  fan->SetVertices(vertices);
  fan->SetTriangles(triangles);
  // Raised by 0.03 so that it does not share its depth with the ground at y = 0.
  GameObject* vision = Part("Vision", fan, cone, {0, 0.03f, 4}, {1, 1, 1});
  // The fan was built towards +z; half a turn points it at the team.
  vision->GetTransform().SetEulerAngles({0, 180, 0});

  Hud();

  Step(2);
  const Bitmap actual = renderer_->ReadPixels();
  // The tolerant comparison below would pass with any single small object missing, so each one is probed too.
  const auto isMemberBlue = [](const Rgb& c) { return c.b > c.r + 60 && c.b > c.g + 20; };
  // The probes compare channels with a margin, so shading may change the brightness without
  // failing them.
  const auto isEnemyRed = [](const Rgb& c) { return c.r > c.g + 60 && c.r > c.b + 60; };
  const auto isCoinGold = [](const Rgb& c) { return c.r > 150 && c.g > 100 && c.b < 100; };
  for (const Vec3& at : members) {
    // A height of 0.6 is the centre of the body capsule.
    const Rgb c = ColourAt(actual, *camera, at + Vec3{0, 0.6f, 0});
    EXPECT_TRUE(isMemberBlue(c)) << "team member at x " << at.x << ": " << c.r << " " << c.g << " " << c.b;
  }
  const Rgb body = ColourAt(actual, *camera, foe + Vec3{0, 0.6f, 0});
  EXPECT_TRUE(isEnemyRed(body)) << "enemy: " << body.r << " " << body.g << " " << body.b;
  for (const Vec3& at : coins) {
    const Rgb c = ColourAt(actual, *camera, at);
    EXPECT_TRUE(isCoinGold(c)) << "coin at x " << at.x << ": " << c.r << " " << c.g << " " << c.b;
  }

  const std::filesystem::path golden = kGoldenDir / "small_scene.png";
  std::string error;
  // Only the presence of the variable counts, so setting it to 0 also stores the picture.
  if (std::getenv("THRONG_UPDATE_GOLDEN")) {
    ASSERT_TRUE(actual.WritePng(golden.string(), error)) << error;
    // Ends the test here, so an update run is reported as skipped, not as passed.
    GTEST_SKIP() << "stored " << golden;
  }
  Bitmap expected;
  ASSERT_TRUE(Bitmap::ReadFile(golden.string(), expected, error)) << error;
  // Fatal, because Compare indexes both pictures by the size of the first.
  ASSERT_EQ(actual.Width(), expected.Width());
  ASSERT_EQ(actual.Height(), expected.Height());
  double mean = 0, badShare = 0;
  Compare(actual, expected, mean, badShare);
  const std::filesystem::path drawn = DataDir() / "small_scene.png";
  // The streamed part is evaluated only when the check fails, so a passing run writes no picture.
  // The comma operator drops the result of WritePng and passes on the path.
  EXPECT_LT(mean, 2.0) << "drawn picture: " << (actual.WritePng(drawn.string(), error), drawn);
  // One percent of 270 * 480 is 1296 pixels. This catches small areas that the mean hides: 1500
  // pixels off by 100 in each channel raise the mean by only about 1.2, yet their share is 1.16%.
  EXPECT_LT(badShare, 0.01) << "drawn picture: " << drawn;
}

}  // namespace
