#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

namespace {

using engine::Vec3;

class CollisionTest : public testing_support::PhysicsFixture {
 protected:
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

using Strings = std::vector<std::string>;

TEST_F(CollisionTest, TouchAndPartOnce) {
  engine::GameObject* ground = Ground();
  engine::GameObject* ball = Ball("ball", {0, 2, 0}, 0.5f);
  Body(ball);
  Listen(ground);
  testing_support::ContactLog* ballLog = Listen(ball);
  Tick(100);
  EXPECT_EQ(log, (Strings{"ground hit ball", "ball hit ground"}));

  const engine::Collision& hit = ballLog->lastCollision;
  EXPECT_EQ(hit.gameObject, ground);
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.02f);
  EXPECT_EQ(hit.contacts[0].thisCollider, ball->GetComponent<engine::Collider>());
  EXPECT_GT(hit.impulse.y, 0.0f);
  EXPECT_LT(hit.relativeVelocity.y, -5.0f);  // it was falling at about 6 m/s

  ball->GetTransform().SetPosition({0, 3, 0});
  Tick();
  EXPECT_EQ(log, (Strings{"ground hit ball", "ball hit ground", "ground part ball", "ball part ground"}));
}

TEST_F(CollisionTest, NoContactEventsWithoutADynamicBody) {
  engine::GameObject* wall = Box("wall", {0, 0, 0}, {1, 1, 1});
  engine::GameObject* pusher = Box("pusher", {0.5f, 0, 0}, {1, 1, 1});
  engine::GameObject* other = Box("other", {-0.5f, 0, 0}, {1, 1, 1});
  Body(pusher, true);
  Body(other, true);
  for (engine::GameObject* object : {wall, pusher, other}) Listen(object);
  Tick(5);
  EXPECT_EQ(log, Strings{});
}

// Contacts between parts of one compound body are filtered part by part.
TEST_F(CollisionTest, IgnoredPairsAndLayersFilterContacts) {
  struct Case {
    const char* name;
    bool ignorePair;
    bool ignoreLayer;
    float restingHeight;
  };
  const Case cases[] = {
      {"nothing ignored: rests on the low part", false, false, 0.5f},
      {"low part ignores the ground", true, false, -0.5f},
      {"low part's layer ignores the ground's", false, true, -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    engine::GameObject* ground = Ground();
    engine::GameObject* crate = Create("crate");
    crate->GetTransform().SetPosition({0, 2, 0});
    engine::Rigidbody* body = Body(crate);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    engine::GameObject* low = Box("low", {0, 0, 0}, {1, 1, 1});
    engine::GameObject* high = Box("high", {0, 0, 0}, {1, 1, 1});
    low->GetTransform().SetParent(&crate->GetTransform(), false);
    high->GetTransform().SetParent(&crate->GetTransform(), false);
    high->GetTransform().SetLocalPosition({0, 1, 0});
    low->SetLayer(8);
    if (c.ignorePair) {
      engine::Physics::IgnoreCollision(*low->GetComponent<engine::Collider>(),
                                       *ground->GetComponent<engine::Collider>());
    }
    engine::Physics::IgnoreLayerCollision(8, 0, c.ignoreLayer);
    testing_support::ContactLog* crateLog = Listen(crate);
    Tick(150);
    EXPECT_NEAR(crate->GetTransform().Position().y, c.restingHeight, 0.05f);
    ASSERT_FALSE(crateLog->lastCollision.contacts.empty());
    EXPECT_EQ(crateLog->lastCollision.contacts[0].thisCollider->GetGameObject().Name(),
              c.restingHeight > 0 ? "low" : "high");
    World().DestroyImmediate(ground);
    World().DestroyImmediate(crate);
  }
}

TEST_F(CollisionTest, WholeBodiesIgnoringEachOtherPassThrough) {
  engine::GameObject* ground = Ground();
  engine::GameObject* ball = Ball("ball", {0, 1, 0}, 0.5f);
  Body(ball);
  Listen(ball);
  engine::Physics::IgnoreCollision(*ball->GetComponent<engine::Collider>(), *ground->GetComponent<engine::Collider>());
  Tick(20);
  EXPECT_LT(ball->GetTransform().Position().y, 0.3f);  // sunk into the ground
  EXPECT_EQ(log, Strings{});
  // Restored while inside the ground: the contact comes back.
  engine::Physics::IgnoreCollision(*ball->GetComponent<engine::Collider>(), *ground->GetComponent<engine::Collider>(),
                                   false);
  Tick();
  EXPECT_EQ(log, Strings{"ball hit ground"});
}

TEST_F(CollisionTest, CallbacksMayDestroyEitherSide) {
  engine::GameObject* ground = Ground();
  engine::GameObject* first = Ball("first", {0, 0.6f, 0}, 0.5f);
  engine::GameObject* second = Ball("second", {3, 0.6f, 0}, 0.5f);
  const engine::Ref<engine::GameObject> firstRef = first;
  Body(first);
  Body(second);
  Listen(first);
  Listen(second);
  // The ground hears first (it is older): it takes the first ball away, then itself.
  Listen(ground)->onCollisionEnter = [&](const engine::Collision& collision) {
    World().DestroyImmediate(collision.gameObject);
    World().DestroyImmediate(ground);
  };
  Tick(10);
  EXPECT_EQ(log, (Strings{"ground hit first"}));
  EXPECT_FALSE(firstRef);
  Tick(30);
  EXPECT_LT(second->GetTransform().Position().y, 0.0f);  // nothing holds it up now
}

// A heap of balls whose result hangs on the order its contacts are solved in,
// played again once the world has emptied: after any number of empty steps it
// lands exactly as the first time.
TEST_F(CollisionTest, APileBuiltAgainInAnEmptiedWorldLandsAsTheFirstTime) {
  auto playPile = [this] {
    std::vector<engine::GameObject*> objects{Ground()};
    for (int i = 0; i < 12; ++i) {
      const engine::Vec3 at{0.31f * static_cast<float>(i % 3), 0.6f + 0.9f * static_cast<float>(i), 0.27f * (i % 2)};
      objects.push_back(Ball("ball" + std::to_string(i), at, 0.5f));
      Body(objects.back());
    }
    Tick(90);
    std::vector<engine::Vec3> landed;
    for (engine::GameObject* object : objects) landed.push_back(object->GetTransform().Position());
    for (engine::GameObject* object : objects) World().Destroy(object);
    Tick();
    return landed;
  };
  const std::vector<engine::Vec3> first = playPile();
  for (int emptySteps : {0, 1, 2, 3, 5}) {
    Tick(emptySteps);
    const std::vector<engine::Vec3> again = playPile();
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(again[i], first[i]) << "object " << i << " after " << emptySteps << " empty steps";
    }
  }
}

// An animated ragdoll bone before its death: it meets nothing, yet every cast finds it where its transform put it.
TEST_F(CollisionTest, BodiesThatDetectNothingMeetNothingButCastsFindThem) {
  struct Case {
    const char* what;
    bool kinematic;
    bool simulated;  // still stepped: only a kinematic one leaves the step
  };
  for (const Case& c : {Case{"kinematic", true, false}, Case{"dynamic", false, true}}) {
    SCOPED_TRACE(c.what);
    log.clear();
    engine::GameObject* ground = Ground();
    engine::GameObject* bone = Box("bone", {0, 0.5f, 0}, {1, 1, 1});
    engine::Rigidbody* body = Body(bone, c.kinematic, false);
    body->SetDetectCollisions(false);
    engine::GameObject* ball = Ball("ball", {0, 1.6f, 0}, 0.5f);  // resting on the bone's top
    Body(ball);
    engine::GameObject* zone = Box("zone", {0, 0.5f, 0}, {2, 2, 2}, true);
    Listen(ball);
    Listen(bone);
    Listen(zone);
    Tick(30);
    EXPECT_EQ(body->IsSimulated(), c.simulated);
    EXPECT_LT(ball->GetTransform().Position().y, 0.6f);  // fell through the bone onto the ground
    EXPECT_TRUE(Logged("ball hit ground"));
    EXPECT_TRUE(Logged("zone enter ball"));
    EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
      return line.find("bone") != std::string::npos;
    })) << "neither the ball nor the zone met the bone";

    bone->GetTransform().SetPosition({5, 0.5f, 0});
    engine::Physics::SyncTransforms();  // no step since: the casts must see the move all the same
    engine::RaycastHit hit;
    // A cast that cannot meet the bone's layer comes first and leaves its bounds to the next that can.
    const engine::LayerMask otherLayers = ~(1u << bone->Layer());
    EXPECT_FALSE(engine::Physics::Raycast({5, 3, 0}, {0, -1, 0}, hit, 10.0f, otherLayers) &&
                 hit.collider->GetGameObject().Name() == "bone");
    ASSERT_TRUE(engine::Physics::Raycast({5, 3, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "bone");
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    ASSERT_TRUE(engine::Physics::SphereCast({5, 0.5f, -3}, 0.2f, {0, 0, 1}, hit, 6.0f));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "bone");
    EXPECT_EQ(engine::Physics::OverlapSphere({5, 0.5f, 0}, 0.1f),
              (std::vector<engine::Collider*>{bone->GetComponent<engine::Collider>()}));

    // Switched on, it meets again: a ball dropped on it lands on it.
    body->SetDetectCollisions(true);
    EXPECT_TRUE(body->IsSimulated());
    ball->GetTransform().SetPosition({5, 2, 0});
    Tick(30);
    EXPECT_NEAR(ball->GetTransform().Position().y, 1.5f, 0.05f);
    EXPECT_TRUE(Logged("ball hit bone"));
    for (engine::GameObject* object : {ground, bone, ball, zone}) World().DestroyImmediate(object);
  }
}

}  // namespace
