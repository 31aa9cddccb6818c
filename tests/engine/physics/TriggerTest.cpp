#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using engine::Vec3;
using testing_support::ContactLog;

class TriggerTest : public testing_support::PhysicsFixture {};

using Strings = std::vector<std::string>;
const Strings kEnterBoth = {"zone enter ball", "ball enter zone"};
const Strings kExitBoth = {"zone exit ball", "ball exit zone"};

Strings Concat(const Strings& a, const Strings& b) {
  Strings all = a;
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

enum class Body { None, Kinematic, Dynamic };

struct PassCase {
  const char* name;
  Body zoneBody;
  Body ballBody;
  bool ballTrigger;
  bool zoneMoves;  // otherwise the ball moves through the zone
  Strings expected;
};

TEST_F(TriggerTest, EntersOnceAndLeavesOnce) {
  const PassCase cases[] = {
      {"dynamic ball through static trigger", Body::None, Body::Dynamic, false, false, Concat(kEnterBoth, kExitBoth)},
      {"kinematic ball through static trigger", Body::None, Body::Kinematic, false, false,
       Concat(kEnterBoth, kExitBoth)},
      {"kinematic trigger over static ball", Body::Kinematic, Body::None, false, true, Concat(kEnterBoth, kExitBoth)},
      {"kinematic trigger through static trigger", Body::None, Body::Kinematic, true, false,
       Concat(kEnterBoth, kExitBoth)},
      {"static trigger over static ball", Body::None, Body::None, false, true, {}},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    engine::GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    engine::GameObject* ball = Ball("ball", {-3, 0, 0}, 0.25f, c.ballTrigger);
    if (c.zoneMoves) zone->GetTransform().SetPosition({3, 0, 0});
    if (c.zoneBody != Body::None) Body(zone, c.zoneBody == Body::Kinematic, false);
    if (c.ballBody != Body::None) Body(ball, c.ballBody == Body::Kinematic, false)->SetVelocity({10, 0, 0});
    Listen(zone);
    Listen(ball)->SetEnabled(false);  // disabled behaviours still hear
    for (int i = 0; i < 40; ++i) {
      if (c.zoneMoves) zone->GetTransform().SetPosition(zone->GetTransform().Position() - Vec3(0.2f, 0, 0));
      if (c.ballBody == Body::Kinematic)
        ball->GetTransform().SetPosition(ball->GetTransform().Position() + Vec3(0.2f, 0, 0));
      Tick();
    }
    EXPECT_EQ(log, c.expected);
    World().DestroyImmediate(zone);
    World().DestroyImmediate(ball);
  }
}

TEST_F(TriggerTest, LayerMatrixFiltersTriggers) {
  engine::GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
  engine::GameObject* ball = Ball("ball", {0, 0, 0}, 0.25f);
  Body(ball, true);
  zone->SetLayer(8);
  ball->SetLayer(10);
  Listen(zone);
  engine::Physics::IgnoreLayerCollision(8, 10);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(10, 8));
  Tick(3);
  EXPECT_EQ(log, Strings{});

  ball->SetLayer(9);  // a layer that collides: found at the next step
  Tick();
  EXPECT_EQ(log, Strings{"zone enter ball"});
  ball->SetLayer(10);  // filtered while inside: a leave
  Tick();
  EXPECT_EQ(log, (Strings{"zone enter ball", "zone exit ball"}));
}

// The trigger grid bins by position: a pair straddling cell edges on either
// side of zero, or so far out that no cell index holds it, still meets.
TEST_F(TriggerTest, MeetsWhereverThePairIs) {
  const Vec3 centres[] = {{0, 0, 0},        {-0.05f, -0.05f, -0.05f}, {-2.0f, 1.99f, -4.01f}, {3.99f, 0, -6},
                          {-1e6f, 0, 1e6f}, {1e9f, -1e9f, 1e9f},      {-1e30f, 0, 1e30f}};
  for (const Vec3& centre : centres) {
    SCOPED_TRACE(testing::Message() << centre.x << " " << centre.y << " " << centre.z);
    engine::GameObject* zone = Box("zone", centre + Vec3{0.1f, 0, 0}, {0.3f, 0.3f, 0.3f}, true);
    engine::GameObject* ball = Ball("ball", centre - Vec3{0.1f, 0, 0}, 0.2f);
    Body(ball, true);
    Listen(zone);
    Tick();
    EXPECT_EQ(log, Strings{"zone enter ball"});
    log.clear();
    World().DestroyImmediate(zone);
    World().DestroyImmediate(ball);
  }
}

// Static colliders keep their grid from step to step: each kind of change to
// one must reach the pass at the next step, with a body's trigger standing still.
TEST_F(TriggerTest, ChangedStaticsAreSeenAtTheNextStep) {
  using Made = std::vector<engine::GameObject*>;
  struct Case {
    const char* name;
    Vec3 wallAt;
    int wallLayer;  // the sensor's layer 8 does not meet 10
    std::function<void(engine::GameObject& wall, Made& made)> change;
    Strings expected;  // heard by the sensor after the change
  };
  const Case cases[] = {
      {"moved in",
       {9, 0, 0},
       9,
       [](auto& wall, Made&) {
         wall.GetTransform().SetPosition({0.5f, 0, 0});
       },
       {"sensor enter wall"}},
      {"moved out",
       {0.5f, 0, 0},
       9,
       [](auto& wall, Made&) {
         wall.GetTransform().SetPosition({9, 0, 0});
       },
       {"sensor exit wall"}},
      {"grown into it",
       {2.5f, 0, 0},
       9,
       [](auto& wall, Made&) {
         wall.GetTransform().SetLocalScale({4, 1, 1});
       },
       {"sensor enter wall"}},
      {"turned to a layer it meets",
       {0.5f, 0, 0},
       10,
       [](auto& wall, Made&) { wall.SetLayer(9); },
       {"sensor enter wall"}},
      {"another added inside",
       {9, 0, 0},
       9,
       [this](auto&, Made& made) {
         made.push_back(Box("wall", {-0.5f, 0, 0}, {1, 1, 1}));
       },
       {"sensor enter wall"}},
      {"destroyed inside, another added far off",
       {0.5f, 0, 0},
       9,
       [this](auto& wall, Made& made) {
         std::erase(made, &wall);
         World().DestroyImmediate(&wall);
         made.push_back(Box("far", {30, 0, 0}, {1, 1, 1}));
       },
       {}},
  };
  engine::Physics::IgnoreLayerCollision(8, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Made made = {Box("sensor", {0, 0, 0}, {2, 2, 2}, true), Box("wall", c.wallAt, {1, 1, 1})};
    made[0]->SetLayer(8);
    Body(made[0], true);
    made[1]->SetLayer(c.wallLayer);
    Tick(2);
    Listen(made[0]);
    log.clear();
    c.change(*made[1], made);
    Tick(2);
    EXPECT_EQ(log, c.expected);
    for (engine::GameObject* object : made) World().DestroyImmediate(object);
  }
}

TEST_F(TriggerTest, IgnoredPairsLeaveAndComeBack) {
  engine::GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
  engine::GameObject* ball = Ball("ball", {0, 0, 0}, 0.25f);
  engine::GameObject* other = Ball("other", {0.5f, 0, 0}, 0.25f);
  Body(ball, true);
  Body(other, true);
  Listen(zone);
  auto& zoneCollider = *zone->GetComponent<engine::Collider>();
  auto& ballCollider = *ball->GetComponent<engine::Collider>();
  engine::Physics::IgnoreCollision(zoneCollider, ballCollider);
  Tick(2);
  EXPECT_EQ(log, Strings{"zone enter other"});
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(ballCollider, zoneCollider));

  engine::Physics::IgnoreCollision(zoneCollider, ballCollider, false);
  Tick();
  engine::Physics::IgnoreCollision(zoneCollider, ballCollider);
  Tick();
  EXPECT_EQ(log, (Strings{"zone enter other", "zone enter ball", "zone exit ball"}));
}

using G = engine::GameObject;

struct OffCase {
  const char* name;
  std::function<void(G& zone, G& ball)> off;
  std::function<void(G& zone, G& ball)> on;  // null: nothing to turn back on
  Strings afterOff;                          // what is heard after the enter
  Strings afterOn;
};

// Turning either collider of an overlapping pair off drops the pair without a
// leave; turning it back on while they overlap is a fresh enter. A pair that
// stops qualifying while both stay in the world does leave.
TEST_F(TriggerTest, SwitchingOffInsideSendsNoLeave) {
  auto collider = [](G& object) { return object.GetComponent<engine::Collider>(); };
  const Strings enter = {"zone enter ball"};
  const Strings exit = {"zone exit ball"};
  const OffCase cases[] = {
      {"ball collider disabled",
       [&](G&, G& ball) { collider(ball)->SetEnabled(false); },
       [&](G&, G& ball) { collider(ball)->SetEnabled(true); },
       {},
       enter},
      {"ball object deactivated",
       [](G&, G& ball) { ball.SetActive(false); },
       [](G&, G& ball) { ball.SetActive(true); },
       {},
       enter},
      {"zone collider disabled",
       [&](G& zone, G&) { collider(zone)->SetEnabled(false); },
       [&](G& zone, G&) { collider(zone)->SetEnabled(true); },
       {},
       enter},
      {"ball object destroyed", [](G&, G& ball) { engine::Destroy(&ball); }, nullptr, {}, {}},
      {"ball turned into a trigger (a new collider, still on a body)",
       [&](G&, G& ball) { collider(ball)->SetTrigger(true); },
       nullptr,
       enter,
       {}},
      {"ball body removed (static against static)",
       [](G&, G& ball) { engine::Destroy(ball.GetComponent<engine::Rigidbody>()); },
       nullptr,
       exit,
       {}},
  };
  for (const OffCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    engine::GameObject* ball = Ball("ball", {0, 0, 0}, 0.25f);
    const engine::Ref<engine::GameObject> ballRef = ball;
    Body(ball, true);
    Listen(zone);
    Tick();
    ASSERT_EQ(log, enter);
    log.clear();
    c.off(*zone, *ball);
    Tick(3);
    EXPECT_EQ(log, c.afterOff);
    log.clear();
    if (c.on) {
      c.on(*zone, *ball);
      Tick();
    }
    EXPECT_EQ(log, c.afterOn);
    log.clear();
    World().DestroyImmediate(zone);
    if (ballRef) World().DestroyImmediate(ball);
  }
}

TEST_F(TriggerTest, BodiesHearTheirChildColliders) {
  engine::GameObject* hero = Create("hero");
  Body(hero, true);
  engine::GameObject* hand = Ball("hand", {0, 0, 0}, 0.2f, true);
  hand->GetTransform().SetParent(&hero->GetTransform());
  engine::GameObject* foot = Ball("foot", {0, 0, 5}, 0.2f);
  foot->GetTransform().SetParent(&hero->GetTransform());
  engine::GameObject* wall = Box("wall", {0, 0, 0}, {1, 1, 1});
  engine::GameObject* pad = Box("pad", {0, 0, 5}, {1, 1, 1}, true);
  for (engine::GameObject* object : {hero, hand, foot, wall, pad}) Listen(object);
  Tick();
  // Re-parented under the body, the colliders joined it at the step.
  EXPECT_EQ(hand->GetComponent<engine::Collider>()->AttachedRigidbody(), hero->GetComponent<engine::Rigidbody>());
  // The hand trigger touches the wall: the hand, its body and the wall hear.
  // The foot touches the pad: its body and the pad hear, the foot's own object does not.
  EXPECT_EQ(log,
            (Strings{"hand enter wall", "hero enter wall", "wall enter hand", "hero enter pad", "pad enter foot"}));
}

TEST_F(TriggerTest, CallbacksMayDestroyAndDeactivate) {
  engine::GameObject* zone = Box("zone", {0, 0, 0}, {4, 2, 2}, true);
  engine::GameObject* first = Ball("first", {-1, 0, 0}, 0.25f);
  engine::GameObject* second = Ball("second", {1, 0, 0}, 0.25f);
  engine::GameObject* third = Ball("third", {1.5f, 0, 0}, 0.25f);
  for (engine::GameObject* ball : {first, second, third}) {
    Body(ball, true);
    Listen(ball);
  }
  ContactLog* zoneLog = Listen(zone);
  // At its first enter the zone destroys the second ball now and switches the third off.
  zoneLog->onTriggerEnter = [&](engine::Collider& other) {
    if (&other.GetGameObject() != first) return;
    World().DestroyImmediate(second);
    third->SetActive(false);
  };
  Tick();
  EXPECT_EQ(log, (Strings{"zone enter first", "first enter zone"}));
  Tick(2);
  EXPECT_EQ(log.size(), 2u);

  // The zone switches itself off while others wait to hear about it.
  log.clear();
  third->SetActive(true);
  zoneLog->onTriggerEnter = [&](engine::Collider&) { zone->SetActive(false); };
  Tick();
  EXPECT_EQ(log, Strings{"zone enter third"});
}

}  // namespace
