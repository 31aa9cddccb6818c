/*
 * Bakes a small two-part object into an atlas and checks the picture chosen for an eye, the quad
 * that carries it, and how long a cache keeps an atlas. The fixture builds the parts in a world,
 * and each test bakes from them afresh before asking for quads or filling the cache. The red block
 * sits on one side only, so counting red texels in a quad's picture tells which side it shows. The
 * eyes stand 5 up and 20 away from the object, the same slope the atlas is baked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/impostor/ImpostorAtlas.h"
#include "engine/impostor/ImpostorAtlases.h"
#include "engine/object/Transform.h"
#include "engine/render/FrameCollector.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "support/WorldFixture.h"

namespace {

using namespace engine;

constexpr float kPi = 3.14159265f;
const Color kRed{1, 0, 0, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

/// A body two metres tall with a red block held out to its right.
class ImpostorAtlasTest : public testing_support::WorldFixture {
 protected:
  ImpostorAtlasTest() {
    root_ = &Create("Root")->GetTransform();
    Transform& body = Create("Body", root_)->GetTransform();
    body.SetLocalPosition({0, 1, 0});
    body.SetLocalScale({0.3f, 2, 0.3f});
    Transform& block = Create("Block", root_)->GetTransform();
    // The block spans x 0.375 to 0.625 while the body ends at 0.15, so seen from straight ahead or
    // behind, all its red falls in one half of the picture.
    block.SetLocalPosition({0.5f, 1.2f, 0});
    block.SetLocalScale({0.25f, 0.25f, 0.25f});
    // Parts refer to the mesh by raw pointer; cube_ owns it and must outlive every bake.
    parts_[0] = {&body, cube_.get(), kGrey, true};
    parts_[1] = {&block, cube_.get(), kRed, false};
  }

  std::unique_ptr<ImpostorAtlas> Bake() {
    const SceneLighting light = FrameCollector::Lighting(World().GetSystem<RenderSystem>());
    return std::make_unique<ImpostorAtlas>(*root_, parts_, clip_, 4, 1, 64,
                                           ImpostorAtlas::View{0, std::atan2(5.0f, 20.0f)}, light);
  }

  /// Red pixels of the picture the quad shows, left and right of its middle.
  static std::pair<int, int> RedLeftAndRight(const ImpostorAtlas& atlas, const ImpostorQuad& quad) {
    const Texture& texture = *atlas.Atlas();
    // Rounding turns a uv edge back into a whole texel; truncation could land one short when the
    // float product falls just below it.
    const auto column = [&](float u) { return static_cast<int>(std::lround(u * static_cast<float>(texture.Width()))); };
    const auto row = [&](float v) { return static_cast<int>(std::lround(v * static_cast<float>(texture.Height()))); };
    const int left = column(quad.uv.x), right = column(quad.uv.z), middle = (left + right) / 2;
    std::pair<int, int> red{0, 0};
    for (int y = row(quad.uv.y); y < row(quad.uv.w); ++y) {
      for (int x = left; x < right; ++x) {
        const uint8_t* pixel = &texture.Pixels()[static_cast<size_t>((y * texture.Width() + x) * 4)];
        // Keeps only solid, strongly red texels: a bright grey one passes the red limit but is
        // dropped by the green one.
        if (pixel[3] < 128 || pixel[0] < 200 || pixel[1] > 60) continue;
        (x < middle ? red.first : red.second) += 1;
      }
    }
    return red;
  }

  Transform* root_ = nullptr;
  std::shared_ptr<Mesh> cube_ = std::make_shared<Mesh>(Primitives::Cube());
  ImpostorAtlas::Part parts_[2];
  AnimationClip clip_;
};

TEST_F(ImpostorAtlasTest, ThePictureShowsTheSideTheObjectTurnsToTheEye) {
  const std::unique_ptr<ImpostorAtlas> atlas = Bake();
  const Vec3 eye{0, 5, -20};
  struct Case {
    float heading;
    bool redOnTheRight;
  };
  // Facing away from the eye the block on its right shows on the picture's right; facing the eye, on its left.
  for (const Case c : {Case{0, true}, Case{kPi, false}, Case{2 * kPi, true}, Case{-kPi + 0.2f, false}}) {
    // 2 * kPi and -kPi + 0.2 lie outside the first turn and must wrap; the latter is also about 11
    // degrees off a straight view.
    SCOPED_TRACE(c.heading);
    const auto [left, right] = RedLeftAndRight(*atlas, atlas->Quad({0, 0, 0}, c.heading, 0, 1, eye));
    EXPECT_GT(c.redOnTheRight ? right : left, 20);
    EXPECT_EQ(c.redOnTheRight ? left : right, 0);
  }
}

TEST_F(ImpostorAtlasTest, TheQuadStandsOnTheLowestPointAndSpansTheWidestPose) {
  const std::unique_ptr<ImpostorAtlas> atlas = Bake();
  const Vec3 position{3, 0.5f, 10};
  const float scale = 2;
  // The expected half width is sqrt(0.40625), about 0.637, doubled by the scale to 1.275.
  const ImpostorQuad quad = atlas->Quad(position, 0, 0, scale, {3, 5.5f, -10});
  // The block's far corner reaches sqrt(0.625^2 + 0.125^2) from the axis; the body's feet touch the root.
  EXPECT_NEAR(quad.halfWidth, std::sqrt(0.625f * 0.625f + 0.125f * 0.125f) * scale, 1e-3f);
  EXPECT_NEAR(quad.base.y, position.y, 1e-3f);
  EXPECT_NEAR(quad.base.x, position.x, 1e-3f) << "the quad is centred on the object, square to the eye";
  EXPECT_LT(quad.base.z, position.z) << "and stands in front of it";
  EXPECT_GT(quad.rise.y, 2 * scale * 0.9f) << "tall enough for the body";
  EXPECT_GT(quad.rise.z, 0) << "leaning back as the eye looks down";
}

TEST_F(ImpostorAtlasTest, ALookUnseenForAWhileIsForgotten) {
  ImpostorAtlases atlases(World());
  const ImpostorAtlases::Look seen{1}, unseen{2};
  atlases.Add(seen, nullptr, Bake());
  atlases.Add(unseen, nullptr, Bake());
  // Asking for a look is what keeps it: one is asked for in each frame, the other not once until
  // the loop is over.
  for (int frame = 0; frame < 700; ++frame) {
    atlases.FrameStart();
    EXPECT_NE(atlases.Find(seen), nullptr);
  }
  EXPECT_EQ(atlases.Find(unseen), nullptr);
  EXPECT_EQ(atlases.Count(), 1u);
}

}  // namespace
