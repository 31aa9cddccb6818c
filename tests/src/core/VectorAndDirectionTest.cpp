/*
 * Checks the small direction and vector helpers: the sign of an axis value turned into a
 * direction, the flipping of stored directions, comparison on chosen axes, and edits to a single
 * component. Only the last test needs a world, as it works on transforms.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/DirectionInfo.h"
#include "core/InputUtils.h"
#include "core/VectorUtills.h"
#include "support/WorldFixture.h"

namespace {

TEST(InputUtilsTest, GetDirection) {
  struct Case {
    Axis axis;
    float value;
    Direction expected;
  } cases[] = {
      {Axis::X, 0.3f, Direction::Right},    {Axis::Y, -0.3f, Direction::Down}, {Axis::Y, 0.0f, Direction::None},
      {Axis::X, 0.0001f, Direction::Right}, {Axis::X, -2.0f, Direction::Left}, {Axis::Y, 5.0f, Direction::Up},
  };
  // There is no dead zone: 0.0001 already counts as Right, and only 0 gives None.
  for (const Case& c : cases) EXPECT_EQ(InputUtils::GetDirection(c.axis, c.value), c.expected) << c.value;
}

TEST(DirectionInfoTest, Inversions) {
  DirectionInfo info;
  EXPECT_TRUE(info.IsEmpty());
  // Inverting an empty direction does not leave it empty: horizontal becomes Left and vertical
  // becomes Down, and from then on they alternate.
  info.InvertHorizontalDirection();
  EXPECT_EQ(info.HorizontalDirection, Direction::Left);
  info.InvertHorizontalDirection();
  EXPECT_EQ(info.HorizontalDirection, Direction::Right);
  info.InvertVerticalDirection();
  EXPECT_EQ(info.VerticalDirection, Direction::Down);
  info.InvertVerticalDirection();
  EXPECT_EQ(info.VerticalDirection, Direction::Up);
  info.SetEmpty();
  EXPECT_TRUE(info.IsEmpty());
}

TEST(VectorUtillsTest, IsEquals) {
  const engine::Vec3 zero{0, 0, 0};
  const engine::Vec3 other{0.05f, 5, 0};
  EXPECT_TRUE(VectorUtills::IsEquals(zero, other, VectorAxis::X, 0.1f));
  EXPECT_FALSE(VectorUtills::IsEquals(zero, other, VectorAxis::X | VectorAxis::Y, 0.1f));
  // The comparison is strict, so a difference of 0 is not within a tolerance of 0.
  EXPECT_FALSE(VectorUtills::IsEquals(zero, zero, VectorAxis::Z, 0.0f));
  // With no axis chosen nothing is compared, and the result is true.
  EXPECT_TRUE(VectorUtills::IsEquals(zero, other, static_cast<VectorAxis>(0), 0.0f));
  EXPECT_FALSE(VectorUtills::IsEquals({NAN, 0, 0}, zero, 1.0f));
  EXPECT_EQ(VectorUtills::SetY({1, 2, 3}, 9), (engine::Vec3{1, 9, 3}));
}

class VectorUtillsTransformTest : public testing_support::WorldFixture {};

TEST_F(VectorUtillsTransformTest, EditsLocalComponents) {
  engine::Transform& parent = Create("parent")->GetTransform();
  // The offset parent makes local and world x differ, 1 against 11, so an edit that mixed the two
  // spaces would show.
  parent.SetPosition({10, 0, 0});
  engine::Transform& child = Create("child", &parent)->GetTransform();
  child.SetLocalPosition({1, 2, 3});
  VectorUtills::SetYPosition(child, 7);
  EXPECT_EQ(child.LocalPosition(), (engine::Vec3{1, 7, 3}));
  VectorUtills::SetYRotation(child, 90);
  EXPECT_NEAR(child.LocalEulerAngles().y, 90, 1e-3f);
}

}  // namespace
