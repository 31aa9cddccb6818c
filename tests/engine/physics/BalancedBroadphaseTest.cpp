// A world with thousands of static tiles laid row by row: the broadphase trees
// get rebuilt as they grow, and every tile must still be met by bodies and rays,
// as must statics added later (thousands at one spot join the trees at once).
#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"

namespace {

using engine::Vec3;

constexpr int kColumns = 90;
constexpr int kRows = 100;  // 9,000 tiles: past the size where rebuilding starts

class BalancedBroadphaseTest : public testing_support::PhysicsFixture {
 protected:
  void SetUp() override {
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        Box("tile " + std::to_string(row * kColumns + column), Tile(row, column) - Vec3{0, 0.5f, 0}, {1, 1, 1});
      }
    }
  }
  static Vec3 Tile(int row, int column) {
    return {static_cast<float>(column) * 1.5f, 0, static_cast<float>(row) * 1.5f};
  }
};

TEST_F(BalancedBroadphaseTest, BallsLandOnTilesAndRaysFindThem) {
  const int picks[][2] = {{0, 0}, {kRows / 2, kColumns / 3}, {kRows - 1, kColumns - 1}, {kRows - 1, 0}};
  std::vector<engine::GameObject*> balls;
  for (const auto& pick : picks) {
    balls.push_back(Ball("ball", Tile(pick[0], pick[1]) + Vec3{0, 2, 0}, 0.25f));
    Body(balls.back());
  }
  Tick(100);
  for (size_t i = 0; i < balls.size(); ++i) {
    const int row = picks[i][0], column = picks[i][1];
    SCOPED_TRACE("tile " + std::to_string(row * kColumns + column));
    EXPECT_NEAR(balls[i]->GetTransform().Position().y, 0.25f, 0.05f);
    engine::RaycastHit hit;
    const Vec3 beside = Tile(row, column) + Vec3{0.4f, 3, 0};
    ASSERT_TRUE(engine::Physics::Raycast(beside, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "tile " + std::to_string(row * kColumns + column));
  }
}

TEST_F(BalancedBroadphaseTest, StaticsAddedInALargeWorldMeetRestingAndFallingBodies) {
  // A ball resting on a tile: it stays inside its broadphase box, so nothing looks for new pairs on its side.
  engine::GameObject* resting = Ball("resting", Tile(3, 3) + Vec3{0, 0.25f, 0}, 0.25f);
  Body(resting);
  Tick(5);
  const float restingY = resting->GetTransform().Position().y;
  // A slab that reaches into the ball from below, and 3,000 posts at one spot beside the tiles.
  Box("slab", Tile(3, 3) + Vec3{0, -0.35f, 0}, {1, 1, 1});
  const Vec3 post{-10, 0.5f, -10};
  for (int i = 0; i < 3000; ++i) Box("post " + std::to_string(i), post, {1, 1, 1});
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(post + Vec3{0, 5, 0}, {0, -1, 0}, hit)) << "a ray sees the posts at once";
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  engine::GameObject* falling = Ball("falling", post + Vec3{0, 3, 0}, 0.25f);
  Body(falling);
  Tick(100);
  EXPECT_GT(resting->GetTransform().Position().y, restingY + 0.1f) << "the slab pushed the resting ball up";
  EXPECT_NEAR(falling->GetTransform().Position().y, 1.25f, 0.05f) << "the falling ball lands on the posts";
}

}  // namespace
