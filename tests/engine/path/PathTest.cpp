/*
 * Checks distances, positions and directions along a path whose anchors are given relative to its
 * object. A BezierPath holds the anchors and handles, PathCreator places it in the world, and
 * distances are measured along a sampled version of it. The tests cover the rules past the ends,
 * the nearest point, edits and their notification, loading from JSON, and paths with no anchors or
 * one.
 */
#include <gtest/gtest.h>

#include "engine/path/PathCreator.h"
#include "engine/scene/TemplateLoader.h"
#include "support/WorldFixture.h"

namespace {

using engine::EndOfPathInstruction;
using engine::Vec3;

constexpr float kTolerance = 1e-3f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PathTest : public testing_support::WorldFixture {
 protected:
  /// A straight 10 m path along +x from the path object's origin.
  engine::PathCreator& Straight(const Vec3& origin = {0, 0, 0}) {
    engine::GameObject* object = Create("path");
    object->GetTransform().SetPosition(origin);
    auto* path = object->AddComponent<engine::PathCreator>();
    path->SetBezierPath(engine::BezierPath({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, false));
    return *path;
  }
};

TEST_F(PathTest, EndRulesAtDistancesPastBothEnds) {
  // The offset in z shows that results come back in world space.
  engine::PathCreator& path = Straight({0, 0, 2});
  ASSERT_NEAR(path.Length(), 10.0f, kTolerance);
  // With length 10, Loop wraps round: -23 + 30 = 7, and 10 itself is the start again. Reverse runs
  // there and back over 20: 13 gives 20 - 13 = 7, and 27 first becomes 7. Stop clamps to 0 or 10.
  struct Case {
    float distance;
    EndOfPathInstruction end;
    float x;
  } cases[] = {
      {4, EndOfPathInstruction::Loop, 4},     {13, EndOfPathInstruction::Loop, 3},
      {-3, EndOfPathInstruction::Loop, 7},    {-23, EndOfPathInstruction::Loop, 7},
      {10, EndOfPathInstruction::Loop, 0},    {13, EndOfPathInstruction::Reverse, 7},
      {-3, EndOfPathInstruction::Reverse, 3}, {27, EndOfPathInstruction::Reverse, 7},
      {20, EndOfPathInstruction::Reverse, 0}, {10, EndOfPathInstruction::Reverse, 10},
      {13, EndOfPathInstruction::Stop, 10},   {-3, EndOfPathInstruction::Stop, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << " rule " << static_cast<int>(c.end));
    ExpectNear(path.GetPointAtDistance(c.distance, c.end), {c.x, 0, 2});
    // Objects moved along the path face along it and stay upright.
    const engine::Quat rotation = path.GetRotationAtDistance(c.distance, c.end);
    // The facing stays +x even where Reverse is on its way back.
    ExpectNear(rotation * engine::kForward, {1, 0, 0});
    ExpectNear(rotation * engine::kUp, {0, 1, 0});
  }
}

TEST_F(PathTest, ClosestDistanceAlongThePath) {
  engine::PathCreator& path = Straight({0, 0, 2});
  // Points off the path are matched to the nearest point on it, so (6.5, 0, -1) gives 6.5, and
  // points beyond an end give that end: x = 14 gives 10.
  struct Case {
    Vec3 point;
    float distance;
  } cases[] = {
      {{3, 5, 2}, 3},
      {{-4, 0, 0}, 0},
      {{14, 0, 2}, 10},
      {{6.5f, 0, -1}, 6.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(path.GetClosestDistanceAlongPath(c.point), c.distance, kTolerance);

  // A closed square: the start corner is nearest to both the first and the
  // last segment; the tie goes to the earlier one.
  auto* square = Create("square")->AddComponent<engine::PathCreator>();
  engine::BezierPath corners({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true);
  // Automatic handles would round the corners. Without them the edges are straight and the length
  // is 4 * 4 = 16.
  corners.SetAutoHandles(false);
  square->SetBezierPath(corners);
  ASSERT_NEAR(square->Length(), 16.0f, kTolerance);
  EXPECT_NEAR(square->GetClosestDistanceAlongPath({-1, 0, -1}), 0.0f, kTolerance);
  // Nearest to the closing edge, which starts at distance 12 and runs from z = 4 back to 0; z = 2
  // is halfway, so 12 + 2 = 14.
  EXPECT_NEAR(square->GetClosestDistanceAlongPath({-1, 0, 2}), 14.0f, kTolerance);
  // The default rule past the end wraps here: 17 - 16 = 1.
  ExpectNear(square->GetPointAtDistance(17), {1, 0, 0});
}

TEST_F(PathTest, SmoothCurvePassesThroughItsAnchorsAndFollowsItsObject) {
  auto* path = Create("curve")->AddComponent<engine::PathCreator>();
  path->SetBezierPath(engine::BezierPath({{0, 0, 0}, {4, 0, 4}, {8, 0, 0}}, false));
  const engine::VertexPath& sampled = path->Path();
  ExpectNear(sampled.GetPointAtDistance(0, EndOfPathInstruction::Stop), {0, 0, 0});
  ExpectNear(sampled.GetPointAtDistance(sampled.Length(), EndOfPathInstruction::Stop), {8, 0, 0});
  // The distance of the middle anchor depends on the curve's shape, so it is looked up rather than
  // assumed.
  const float middle = path->GetClosestDistanceAlongPath({4, 0, 4});
  ExpectNear(path->GetPointAtDistance(middle), {4, 0, 4}, 0.01f);
  ExpectNear(path->GetDirectionAtDistance(middle), {1, 0, 0}, 0.01f);  // the top of the arc
  // The two straight lines between the anchors measure sqrt(32) each, about 11.3 together, and a
  // curve through the same points must be longer.
  EXPECT_GT(sampled.Length(), 2 * std::sqrt(32.0f));

  path->GetTransform().SetPosition({0, 0, 10});
  path->GetTransform().SetEulerAngles({0, 90, 0});
  // The end anchor (8, 0, 0) turns to (0, 0, -8), and the object's z of 10 brings it to 2.
  ExpectNear(path->GetPointAtDistance(path->Length(), EndOfPathInstruction::Stop), {0, 0, 2});
}

TEST_F(PathTest, EditsRaiseTheChangedNotificationAtOnce) {
  engine::PathCreator& path = Straight();
  int changes = 0;
  path.PathUpdated.Add(this, [&] { ++changes; });
  path.SetAnchorPosition(2, {20, 0, 0});
  EXPECT_EQ(changes, 1);
  // The new length is available straight after the edit, without a frame in between.
  EXPECT_NEAR(path.Length(), 20.0f, kTolerance);
  path.AddAnchor({20, 0, 10});
  path.SetClosed(true);
  // One notification for each edit: the moved anchor, the added one and the closing.
  EXPECT_EQ(changes, 3);
  path.GetTransform().SetPosition({1, 0, 0});  // moving the object is no edit
  EXPECT_EQ(changes, 3);
  // Anchors are relative to the object, so the start moves along with it.
  ExpectNear(path.GetPointAtDistance(0), {1, 0, 0});
}

TEST_F(PathTest, LoadsFromSceneData) {
  // The incoming handle lies on the straight line between the two anchors, so the path stays
  // straight and its length is 6.
  const char* text = R"({"name": "track", "position": [0, 1, 0], "components": [
    {"type": "PathCreator", "spacing": 0.5,
     "bezierPath": {"anchors": [{"position": [0, 0, 0]}, {"position": [0, 0, 6], "handleIn": [0, 0, -1]}],
                    "closed": false, "autoHandles": false}}]})";
  engine::GameObject* templ = engine::TemplateLoader::ParseTemplate(World(), text, "track.json");
  // Parsing yields a template; the path is read from an instance of it. The object's y of 1
  // carries over into the point checked below.
  engine::GameObject* track = World().Instantiate(*templ);
  auto* path = track->GetComponent<engine::PathCreator>();
  ASSERT_NE(path, nullptr);
  EXPECT_NEAR(path->Length(), 6.0f, kTolerance);
  ExpectNear(path->GetPointAtDistance(3), {0, 1, 3});
}

TEST_F(PathTest, DegeneratePathsAnswerWithoutFailing) {
  // No path is ever set on this one: its length is 0 and any distance gives the object's origin.
  auto* empty = Create("empty")->AddComponent<engine::PathCreator>();
  EXPECT_EQ(empty->Length(), 0.0f);
  ExpectNear(empty->GetPointAtDistance(5), {0, 0, 0});
  EXPECT_EQ(empty->GetClosestDistanceAlongPath({1, 2, 3}), 0.0f);
  empty->SetBezierPath(engine::BezierPath({{2, 0, 0}}, false));
  ExpectNear(empty->GetPointAtDistance(5), {2, 0, 0});
  // A single anchor gives no direction, so the rotation falls back to facing +z.
  ExpectNear(empty->GetRotationAtDistance(5) * engine::kForward, {0, 0, 1});
}

}  // namespace
