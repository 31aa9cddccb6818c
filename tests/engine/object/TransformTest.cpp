/*
 * Builds short chains of transforms, changes one link and checks what the others report: world
 * placement, version, lookup by name and active state. Changes are made through local or world
 * setters or by giving a transform a new parent, and the results are mostly read at the far end of
 * the chain. Several tests read a placement before the change, so that a stale cached value would
 * show up.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/math/Math.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec3;

class TransformTest : public testing_support::WorldFixture {};

// Failures are reported from inside this helper and do not stop the test, so loops over cases add
// a trace to tell which case failed.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TransformTest, ChildFollowsItsParentInWorldSpace) {
  engine::Transform& parent = Create("parent")->GetTransform();
  engine::Transform& child = Create("child", &parent)->GetTransform();
  child.SetLocalPosition({0, 0, 2});
  parent.SetPosition({1, 0, 0});
  parent.SetEulerAngles({0, 90, 0});  // +z turns towards +x
  parent.SetLocalScale({2, 2, 2});
  // Scale comes first, then rotation, then position: (0, 0, 2) doubles to (0, 0, 4), turns to (4,
  // 0, 0) and moves by 1 to (5, 0, 0).
  ExpectNear(child.Position(), {5, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.Right(), {0, 0, -1});
  ExpectNear(child.LossyScale(), {2, 2, 2});
  ExpectNear(child.EulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAsked) {
  engine::Transform& a = Create("a")->GetTransform();
  engine::Transform& b = Create("b")->GetTransform();
  a.SetPosition({3, 0, 0});
  b.SetPosition({0, 1, 0});
  b.SetParent(&a);
  ExpectNear(b.Position(), {0, 1, 0});
  // The world position stays, so the local one becomes the difference: (0, 1, 0) - (3, 0, 0).
  ExpectNear(b.LocalPosition(), {-3, 1, 0});
  // With false the local position is kept instead, and without a parent it becomes the world
  // position.
  b.SetParent(nullptr, false);
  ExpectNear(b.Position(), {-3, 1, 0});
  // A transform as its own parent would make the chain endless, so it is refused.
  EXPECT_THROW(a.SetParent(&a), std::logic_error);
}

// Physics and paths compare versions to see whether something moved.
TEST_F(TransformTest, AChangeAboveMovesTheVersionAndPlacementBelowEvenBeforeAnyoneAsked) {
  engine::Transform& root = Create("root")->GetTransform();
  engine::Transform& middle = Create("middle", &root)->GetTransform();
  engine::Transform& leaf = Create("leaf", &middle)->GetTransform();
  leaf.SetLocalPosition({0, 0, 1});
  ExpectNear(leaf.Position(), {0, 0, 1});
  uint64_t seen = leaf.Version();
  // Each call moves the mark on, so the next one tests only the change made since. The version
  // must grow, not merely differ.
  const auto expectMoved = [&](const char* what) {
    EXPECT_GT(leaf.Version(), seen) << what;
    seen = leaf.Version();
  };
  root.SetPosition({1, 0, 0});
  expectMoved("a change above");
  root.SetPosition({2, 0, 0});
  expectMoved("a second change above, nobody having asked in between");
  // Reads the middle but not the leaf's position, so the next root move meets a chain in which
  // only part was just read.
  ExpectNear(middle.Position(), {2, 0, 0});
  root.SetPosition({3, 0, 0});
  expectMoved("a change above a part that was asked");
  leaf.SetLocalPosition({0, 0, 2});
  expectMoved("its own change");
  ExpectNear(leaf.Position(), {3, 0, 2});

  // Under a parent that has changed less often, the version still only goes on.
  engine::Transform& fresh = Create("fresh")->GetTransform();
  // A version taken over from the new parent's could fall back to a number already seen, and
  // whoever compares versions would miss the move.
  leaf.SetParent(&fresh);
  expectMoved("a new parent");
  ExpectNear(leaf.Position(), {3, 0, 2});
}

// The world matrix is cached; changes up the chain mark nothing below.
TEST_F(TransformTest, ACachedWorldPlacementFollowsEveryChangeOnItsChain) {
  engine::Transform& root = Create("root")->GetTransform();
  engine::Transform& middle = Create("middle", &root)->GetTransform();
  engine::Transform& leaf = Create("leaf", &middle)->GetTransform();
  engine::Transform& other = Create("other")->GetTransform();
  other.SetPosition({10, 0, 0});
  middle.SetLocalPosition({0, 1, 0});
  leaf.SetLocalPosition({0, 0, 1});
  struct Case {
    const char* what;
    std::function<void()> change;
    Vec3 leafAt;
  };
  // The cases build on each other, so their order matters. After the root moves and the middle
  // turns, the leaf is at (2, 1, 0); doubling the root's scale gives x = 1 + 2 * 1 and y = 2 * 1,
  // hence (3, 2, 0).
  const Case cases[] = {
      {"the root moves",
       [&] {
         root.SetPosition({1, 0, 0});
       },
       {1, 1, 1}},
      {"the middle turns",
       [&] {
         middle.SetLocalEulerAngles({0, 90, 0});
       },
       {2, 1, 0}},
      {"the root scales",
       [&] {
         root.SetLocalScale({2, 2, 2});
       },
       {3, 2, 0}},
      {"the middle moves to a parent that changed less often", [&] { middle.SetParent(&other, false); }, {11, 1, 0}},
      {"the old root moves",
       [&] {
         // The root is no longer above the leaf, so nothing may change here.
         root.SetPosition({-5, 0, 0});
       },
       {11, 1, 0}},
      {"the leaf itself moves",
       [&] {
         leaf.SetLocalPosition({0, 0, 2});
       },
       {12, 1, 0}},
  };
  for (const Case& c : cases) {
    static_cast<void>(leaf.LocalToWorld());  // cached before the change
    c.change();
    SCOPED_TRACE(c.what);
    ExpectNear(leaf.Position(), c.leafAt);
    // Column 3 of the matrix holds the translation; the matrix and Position() must agree.
    ExpectNear(Vec3(leaf.LocalToWorld()[3]), c.leafAt);
  }
}

TEST_F(TransformTest, FindWalksChildNames) {
  engine::Transform& root = Create("root")->GetTransform();
  engine::Transform& body = Create("Body", &root)->GetTransform();
  engine::Transform& hips = Create("Hips", &body)->GetTransform();
  // Each name in the path is looked up among direct children only, so "Hips" alone is not found
  // from the root, while IsChildOf accepts any depth.
  EXPECT_EQ(root.Find("Body/Hips"), &hips);
  EXPECT_EQ(root.Find("Hips"), nullptr);
  EXPECT_TRUE(hips.IsChildOf(root));
}

TEST_F(TransformTest, DeactivatingAParentDeactivatesTheHierarchy) {
  engine::GameObject* parent = Create("parent");
  engine::GameObject* child = Create("child", &parent->GetTransform());
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(World().Find("child"), nullptr);
  // The child's own flag was not touched, so leaving the inactive parent is enough to make it
  // active again.
  child->GetTransform().SetParent(nullptr);
  EXPECT_TRUE(child->ActiveInHierarchy());
}

}  // namespace
