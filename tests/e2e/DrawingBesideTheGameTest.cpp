// The real game scene drawn on a render thread while the game runs the next
// frame, against the same frames drawn in order on the game's thread: the
// pictures are the same to the byte through a level's play (members recruited,
// coins taken and freed, the crowd's meshes and colours changing meanwhile),
// its win and the scene reload after it.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "e2e/GameSceneFixture.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace engine;

/// Hands every frame to both renderers; every 40th frame it keeps the picture
/// drawn in order and, once the game has run the next frame beside the render
/// thread, compares it with the thread's.
class BothWays final : public RenderBackend {
 public:
  BothWays(OffscreenRenderer& threaded, OffscreenRenderer& inOrder) : threaded_(threaded), inOrder_(inOrder) {}

  void Render(RenderSystem& scene) override {
    if (waiting_) {
      const Bitmap beside = threaded_.ReadPixels();
      EXPECT_TRUE(beside.Pixels() == expected_.Pixels()) << "the pictures part at frame " << frame_;
      ++compared_;
      waiting_ = false;
    }
    threaded_.Render(scene);
    frame_ = scene.GetWorld().Clock().frameCount;
    if (frame_ % 40 == 0) {
      inOrder_.Render(scene);
      expected_ = inOrder_.ReadPixels();
      for (size_t i = 0; i < expected_.Pixels().size(); i += 4 * 97) {
        colours_.insert(expected_.Pixels()[i] << 16 | expected_.Pixels()[i + 1] << 8 | expected_.Pixels()[i + 2]);
      }
      waiting_ = true;
    }
  }
  int Compared() const { return compared_; }
  size_t Colours() const { return colours_.size(); }

 private:
  OffscreenRenderer& threaded_;
  OffscreenRenderer& inOrder_;
  Bitmap expected_;
  bool waiting_ = false;
  uint64_t frame_ = 0;
  int compared_ = 0;
  std::set<int> colours_;
};

class DrawingBesideTheGameTest : public testing_support::GameSceneFixture {
 protected:
  void SetUp() override {
    std::string error;
    inOrder_ = OffscreenRenderer::Create(270, 480, error, false);
    threaded_ = OffscreenRenderer::Create(270, 480, error, true);
    if (!inOrder_ || !threaded_) GTEST_SKIP() << "no OpenGL context can be created here: " << error;
    inOrder_->Attach(World());
    threaded_->Attach(World());
    both_ = std::make_unique<BothWays>(*threaded_, *inOrder_);
    World().GetSystem<RenderSystem>().SetBackend(both_.get());
  }
  void TearDown() override {
    if (both_) World().GetSystem<RenderSystem>().SetBackend(nullptr);
    threaded_.reset();
    inOrder_.reset();
    GameSceneFixture::TearDown();
  }

  std::unique_ptr<OffscreenRenderer> inOrder_;
  std::unique_ptr<OffscreenRenderer> threaded_;
  std::unique_ptr<BothWays> both_;
};

TEST_F(DrawingBesideTheGameTest, PicturesMatchThoseDrawnInOrderThroughAPlayAndTheReloadAfterIt) {
  StartAtLevel(1);
  const int loads = SceneLoads();
  ASSERT_TRUE(PlayUntil([&] { return SceneLoads() > loads; })) << "the bot did not win level 1";
  Step(100);
  EXPECT_GT(both_->Compared(), 20);
  EXPECT_GT(both_->Colours(), 50u) << "the pictures show next to nothing";
}

}  // namespace
