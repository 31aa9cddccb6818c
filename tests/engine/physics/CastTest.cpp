/*
 * Checks ray casts, sphere casts and sphere overlaps against one small row of colliders whose
 * distances can be worked out by hand. SetUp builds the row and steps once, so that the queries
 * find it in place. Two tests run tables of cases through a loop, and the last one moves and
 * scales objects to show when a changed transform reaches the queries.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Vec3;

// Along +z from the origin: a trigger box (layer 9) at z 3, a wall (layer 8) at
// z 5, a body's ball (layer 0, on a child object) at z 7; the ground below.
class CastTest : public testing_support::PhysicsFixture {
 protected:
  // The boxes are one unit deep, so a front face lies half a unit before its centre: the trigger's
  // at z 2.5, the wall's at 4.5, the hidden box's at 8.5. The ball's near side is at 6.5.
  void SetUp() override {
    Ground()->SetName("ground");
    Box("trigger", {0, 0.5f, 3}, {1, 1, 1}, true)->SetLayer(9);
    Box("wall", {0, 0.5f, 5}, {1, 1, 1})->SetLayer(8);
    engine::GameObject* holder = Create("holder");
    holder->GetTransform().SetPosition({0, 0.5f, 7});
    Body(holder, true);
    // The ball is placed in world space first and is still at z 7 once parented. It has no body of
    // its own; its collider counts as the holder's.
    Ball("ball", {0, 0.5f, 7}, 0.5f)->GetTransform().SetParent(&holder->GetTransform());
    Box("hidden", {0, 0.5f, 9}, {1, 1, 1})->SetLayer(Physics::kIgnoreRaycastLayer);
    Tick();
  }
};

struct RayCase {
  const char* name;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  engine::LayerMask mask;
  QueryTriggerInteraction triggers;
  const char* expected;  // null: no hit
  float distance;
};

TEST_F(CastTest, Raycasts) {
  const Vec3 start{0, 0.5f, 0};
  const Vec3 forward{0, 0, 1};
  const auto all = Physics::kAllLayers;
  const auto global = QueryTriggerInteraction::UseGlobal;
  const auto ignore = QueryTriggerInteraction::Ignore;
  // A collider that holds the ray's origin is not hit: from z 3, inside the trigger, the wall
  // comes first at 4.5 - 3 = 1.5. Distances are in world units, so a direction of length 3 still
  // gives 6.5 - 5 = 1.5.
  const RayCase cases[] = {
      {"first is the trigger", start, forward, Physics::kInfinity, all, global, "trigger", 2.5f},
      {"triggers ignored", start, forward, Physics::kInfinity, all, ignore, "wall", 4.5f},
      {"wall's layer masked out", start, forward, Physics::kInfinity, ~(1u << 8), ignore, "ball", 6.5f},
      {"too short", start, forward, 2.0f, all, global, nullptr, 0},
      {"from inside the trigger", {0, 0.5f, 3}, forward, Physics::kInfinity, all, global, "wall", 1.5f},
      {"from inside the wall, unnormalised", {0, 0.5f, 5}, forward * 3.0f, 10, all, global, "ball", 1.5f},
      {"default layers skip the hidden box",
       {0, 0.5f, 8},
       forward,
       5,
       Physics::kDefaultRaycastLayers,
       global,
       nullptr,
       0},
      {"all layers find it", {0, 0.5f, 8}, forward, 5, all, global, "hidden", 0.5f},
      {"down onto the ground", {2, 1, 0}, {0, -1, 0}, 1.5f, all, global, "ground", 1.0f},
      {"zero direction", start, {0, 0, 0}, 10, all, global, nullptr, 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(found, Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers));
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + engine::Normalized(c.direction) * c.distance)), 0.0f, 1e-3f);
  }
}

// For a collider under a body the hit reports the body's transform, not that of the child holding
// the collider; without a body it reports the collider's own object.
TEST_F(CastTest, HitsNameTheBodyAndTheSurface) {
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 6}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "ball");
  EXPECT_EQ(hit.rigidbody, World().Find("holder")->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(hit.transform, &World().Find("holder")->GetTransform());
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({2, 1, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, &World().Find("ground")->GetTransform());
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

TEST_F(CastTest, GlobalTriggerSettingAndRaycastAll) {
  Physics::SetQueriesHitTriggers(false);
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "wall");
  ASSERT_TRUE(
      Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10, Physics::kAllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "trigger");
  // The setting is static and outlasts the call, so it goes back on before RaycastAll, which is
  // expected to include the trigger.
  Physics::SetQueriesHitTriggers(true);

  std::vector<std::string> names;
  for (const engine::RaycastHit& each : Physics::RaycastAll({0, 0.5f, 0}, {0, 0, 1})) {
    names.push_back(each.collider->GetGameObject().Name());
  }
  // The order counts: nearest first. The hidden box is listed too, so RaycastAll without a mask
  // covers the layer that kDefaultRaycastLayers leaves out.
  EXPECT_EQ(names, (std::vector<std::string>{"trigger", "wall", "ball", "hidden"}));
}

TEST_F(CastTest, SphereCasts) {
  struct Case {
    const char* name;
    Vec3 origin;
    float radius;
    float maxDistance;
    QueryTriggerInteraction triggers;
    const char* expected;
    float distance;
  };
  // The distance is how far the sphere's centre travels before its surface touches: 2.5 - 0.6 =
  // 1.9 to the trigger, 4.5 - 0.6 = 3.9 to the wall, and 4.5 - 3 - 0.4 = 1.1 from inside the
  // trigger.
  const Case cases[] = {
      // The ball overlaps the ground where it starts, so the ground is not hit.
      {"reaches the trigger", {0, 0.5f, 0}, 0.6f, 10, QueryTriggerInteraction::UseGlobal, "trigger", 1.9f},
      {"passes triggers", {0, 0.5f, 0}, 0.6f, 10, QueryTriggerInteraction::Ignore, "wall", 3.9f},
      {"starts inside the trigger", {0, 0.5f, 3}, 0.4f, 10, QueryTriggerInteraction::UseGlobal, "wall", 1.1f},
      {"too short", {0, 0.5f, 0}, 0.6f, 1.5f, QueryTriggerInteraction::UseGlobal, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RaycastHit hit;
    const bool found =
        Physics::SphereCast(c.origin, c.radius, {0, 0, 1}, hit, c.maxDistance, Physics::kAllLayers, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) continue;
    EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 0.01f);
    // The touched point is one radius ahead of the stopped centre: 0 + 1.9 + 0.6 = 2.5, the
    // trigger's front face.
    EXPECT_NEAR(hit.point.z, c.origin.z + c.distance + c.radius, 0.01f);
  }
}

TEST_F(CastTest, OverlapSphere) {
  auto names = [](const std::vector<engine::Collider*>& colliders) {
    std::vector<std::string> out;
    for (engine::Collider* collider : colliders) out.push_back(collider->GetGameObject().Name());
    return out;
  };
  using Names = std::vector<std::string>;
  // The nearest edge of either box is 0.5 away in z and 0.2 in y, about 0.54 in all, so both are
  // within the radius of 1. The ground is 1.2 below and stays out of reach.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 1.2f, 4}, 1.0f)), (Names{"trigger", "wall"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 1.2f, 4}, 1.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)),
            Names{"wall"});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 1.2f, 4}, 1.0f, 1u << 9)), Names{"trigger"});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0.5f, 7}, 0.1f)), Names{"ball"});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 3, 4}, 1.0f)), Names{});
}

TEST_F(CastTest, QueriesSeeMovedCollidersAfterTheStepOrASync) {
  engine::GameObject* wall = World().Find("wall");
  wall->GetTransform().SetPosition({0, 0.5f, 20});
  // The ray covers only z 4 to 5, so it meets the wall just while the physics still has its front
  // face at 4.5.
  auto wallAhead = [] {
    engine::RaycastHit hit;
    return Physics::Raycast({0, 0.5f, 4}, {0, 0, 1}, hit, 1.0f) && hit.collider->GetGameObject().Name() == "wall";
  };
  EXPECT_TRUE(wallAhead());  // where the last step left it
  Physics::SyncTransforms();
  EXPECT_FALSE(wallAhead());
  wall->GetTransform().SetPosition({0, 0.5f, 5});
  Tick();
  EXPECT_TRUE(wallAhead());

  // A trigger that grows with its object's scale.
  engine::GameObject* trigger = World().Find("trigger");
  // Four units deep around z 3, the box now starts at z 1, which gives the distance of 1.0 below.
  trigger->GetTransform().SetLocalScale({1, 1, 4});
  Tick();
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

}  // namespace
