/*
 * Drives rigid bodies through short simulations and compares the outcome with values worked out by
 * hand from the 0.02 s step. A test builds objects with the fixture's helpers, changes them
 * through the body or the transform, ticks, and then reads both sides, since a write to one
 * reaches the other at the step. Tests that loop over cases destroy their object at the end of a
 * case, so the next one starts at the same spot without touching it. The crowd test at the end
 * uses no fixture: it builds two worlds of its own and compares their final positions.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/scene/Assets.h"

namespace {

using engine::ForceMode;
using engine::RigidbodyConstraints;
using engine::Vec3;

class RigidbodyTest : public testing_support::PhysicsFixture {};

// The tolerance applies per axis, not to the distance between the two points.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(RigidbodyTest, FallsUnderGravityUnlessSwitchedOff) {
  engine::Rigidbody* falling = Body(Ball("falling", {0, 10, 0}, 0.5f));
  engine::Rigidbody* floating = Body(Ball("floating", {5, 10, 0}, 0.5f), false, false);
  // 50 steps of 0.02 s make one second, so the speed reaches 9.81. The fall is about 5 m, from 10
  // to roughly 5, which leaves room below the 5.5 limit for the integrator's rounding by step.
  Tick(50);
  ExpectNear(falling->Velocity(), {0, -9.81f, 0}, 1e-3f);
  EXPECT_LT(falling->GetTransform().Position().y, 5.5f);
  ExpectNear(floating->GetTransform().Position(), {5, 10, 0}, 1e-5f);

  engine::Physics::SetGravity({0, 0, 0});
  // Without gravity the body would keep its 9.81 m/s, so the speed is cleared first; staying at
  // zero then shows that nothing pulls any more.
  falling->SetVelocity({0, 0, 0});
  Tick(10);
  ExpectNear(falling->Velocity(), {0, 0, 0}, 1e-6f);
  floating->SetUseGravity(true);
  engine::Physics::SetGravity({1, 0, 0});
  // One second at 1 m/s² along x gives 1 m/s, which also shows that gravity need not point down
  // and reaches a body whose switch was turned on late.
  Tick(50);
  EXPECT_NEAR(floating->Velocity().x, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, VelocityWritesTakeEffectAtOnce) {
  engine::GameObject* ball = Ball("ball", {0, 0, 0}, 0.5f);
  engine::Rigidbody* body = Body(ball, false, false);
  Tick(200);  // long enough to fall asleep
  EXPECT_TRUE(body->IsSleeping());
  body->SetVelocity({0, 0, 6});
  // Checked before a step runs: the write itself wakes the body.
  EXPECT_FALSE(body->IsSleeping());
  ExpectNear(body->Velocity(), {0, 0, 6}, 1e-6f);
  // One step at 6 m/s covers 6 * 0.02 = 0.12 m.
  Tick();
  ExpectNear(ball->GetTransform().Position(), {0, 0, 0.12f}, 1e-5f);
  // Drag would slow the spin and spoil the sum below: 10 steps at 1 rad/s turn 0.2 rad, about
  // 11.46 degrees.
  body->SetAngularDrag(0);
  body->SetAngularVelocity({0, 1, 0});
  Tick(10);
  EXPECT_NEAR(engine::EulerAngles(ball->GetTransform().Rotation()).y, 0.2f * engine::kRad2Deg, 1e-3f);
}

TEST_F(RigidbodyTest, ForceModes) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one step, from 10 units on a 2 kg body
  };
  // Force and Impulse are divided by the mass, the other two ignore it; Force and Acceleration are
  // also multiplied by the step. That gives 0.1, 0.2, 5 and 10. A Force that kept acting would
  // show 0.2 instead of 0.1 after the second step.
  const Case cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                        {ForceMode::Acceleration, 10.0f * 0.02f},
                        {ForceMode::Impulse, 10.0f / 2},
                        {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    engine::GameObject* ball = Ball("ball", {0, 0, 0}, 0.5f);
    engine::Rigidbody* body = Body(ball, false, false);
    body->SetMass(2);
    body->AddForce({10, 0, 0}, c.mode);
    Tick();
    EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f);
    Tick();  // forces last one step, impulses are spent at once
    EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f);
    // The next case puts its ball at the same point, where a leftover one would collide with it.
    World().DestroyImmediate(ball);
  }
  // Pushing the +x side of a unit box (inertia 1/6) forward turns it the negative way about +y.
  engine::Rigidbody* spun = Body(Box("spun", {0, 0, 0}, {1, 1, 1}), false, false);
  spun->SetAngularDrag(0);
  // The torque is offset x impulse = (1, 0, 0) x (0, 0, 1) = (0, -1, 0). Divided by the inertia of
  // 1/6 that is -6 rad/s about y.
  spun->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  Tick();
  ExpectNear(spun->AngularVelocity(), {0, -6, 0}, 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesHoldOnWorldAxes) {
  using C = RigidbodyConstraints;
  struct Case {
    const char* name;
    RigidbodyConstraints constraints;
    Vec3 velocity;
    Vec3 angular;
  };
  // A zero in the expected velocities also marks the axis as frozen for the checks on movement
  // further down.
  const Case cases[] = {
      {"none", C::None, {1, 1, 1}, {1, 1, 1}},
      {"position y", C::FreezePositionY, {1, 0, 1}, {1, 1, 1}},
      {"position x z, rotation x z",
       C::FreezePositionX | C::FreezePositionZ | C::FreezeRotationX | C::FreezeRotationZ,
       {0, 1, 0},
       {0, 1, 0}},
      {"position, rotation x z", C::FreezePosition | C::FreezeRotationX | C::FreezeRotationZ, {0, 0, 0}, {0, 1, 0}},
      {"all rotation", C::FreezeRotation, {1, 1, 1}, {0, 0, 0}},
      {"everything", C::FreezeAll, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* box = Box("box", {0, 5, 0}, {1, 1, 1});
    box->GetTransform().SetEulerAngles({0, 30, 0});  // world axes, not the body's own
    engine::Rigidbody* body = Body(box, false, false);
    body->SetVelocity({1, 1, 1});
    body->SetAngularVelocity({1, 1, 1});
    // Set after the velocities, so the checks below show that freezing an axis clears the speed it
    // already had, before a step runs.
    body->SetConstraints(c.constraints);
    EXPECT_EQ(body->Constraints(), c.constraints);
    ExpectNear(body->Velocity(), c.velocity, 1e-6f);
    ExpectNear(body->AngularVelocity(), c.angular, 1e-6f);
    // Writes and pushes along frozen axes are dropped too.
    body->SetVelocity({2, 2, 2});
    // Pushed off centre so that it turns the box as well as moving it: (0.5, 0.5, 0) x (3, 3, 3) =
    // (1.5, -1.5, 0), a torque about x and y.
    body->AddForceAtPosition({3, 3, 3}, box->GetTransform().Position() + Vec3(0.5f, 0.5f, 0), ForceMode::Impulse);
    const Vec3 start = box->GetTransform().Position();
    const Vec3 startAngles = box->GetTransform().EulerAngles();
    Tick(5);
    const Vec3 moved = box->GetTransform().Position() - start;
    const Vec3 turned = box->GetTransform().EulerAngles() - startAngles;
    for (int axis = 0; axis < 3; ++axis) {
      // Compares two truths, so it fails both when a frozen axis moves and when a free one stays
      // put.
      EXPECT_EQ(std::abs(moved[axis]) > 1e-5f, c.velocity[axis] != 0) << "position axis " << axis;
      // Free axes are left out, because turning about several axes at once mixes the Euler angles.
      // DeltaAngle wraps the difference, so 359.999 against 0 counts as nearly no turn.
      if (c.angular[axis] == 0) {
        EXPECT_NEAR(engine::DeltaAngle(0, turned[axis]), 0.0f, 1e-3f) << "rotation axis " << axis;
      }
    }
    World().DestroyImmediate(box);
  }
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPush) {
  Ground();
  engine::GameObject* pusher = Box("pusher", {-3, 0.5f, 0}, {1, 1, 1});
  engine::Rigidbody* kinematic = Body(pusher, true);
  engine::GameObject* ball = Ball("ball", {0, 0.5f, 0}, 0.5f);
  Body(ball);
  kinematic->SetVelocity({5, 0, 0});  // not simulated: ignored
  kinematic->AddForce({100, 0, 0});
  // Ten steps are enough for the speed or the force to show if either were applied: 5 m/s would
  // carry the box 1 m.
  Tick(10);
  ExpectNear(pusher->GetTransform().Position(), {-3, 0.5f, 0}, 1e-6f);
  for (int i = 0; i < 30; ++i) {
    // Position moves on at the step, so the Tick inside the loop is what lets the moves add up: 30
    // * 0.1 takes the box from x = -3 to 0.
    kinematic->MovePosition(kinematic->Position() + Vec3(0.1f, 0, 0));
    Tick();
  }
  ExpectNear(pusher->GetTransform().Position(), {0, 0.5f, 0}, 1e-4f);
  // This speed comes from the moves, 0.1 m per 0.02 s, not from the ignored SetVelocity above.
  EXPECT_NEAR(kinematic->Velocity().x, 5.0f, 1e-3f);
  // The box's front face ends at x = 0.5, so a ball of radius 0.5 should be near x = 1; 0.9 allows
  // for a little overlap.
  EXPECT_GT(ball->GetTransform().Position().x, 0.9f);  // pushed ahead of the box

  pusher->GetTransform().SetPosition({-5, 3, 0});  // a transform write teleports
  Tick();
  ExpectNear(kinematic->Position(), {-5, 3, 0}, 1e-6f);
  // Body left gravity on, so once dynamic the box falls about 0.2 m in ten steps.
  kinematic->SetKinematic(false);
  Tick(10);
  EXPECT_LT(pusher->GetTransform().Position().y, 3.0f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBody) {
  engine::GameObject* ball = Ball("ball", {0, 0, 0}, 0.5f);
  engine::Rigidbody* body = Body(ball, false, false);
  body->SetVelocity({1, 0, 0});
  Tick();
  ball->GetTransform().SetPosition({10, 0, 0});
  Tick();
  // The step starts from the written position and keeps the velocity: 10 + 1 * 0.02.
  ExpectNear(ball->GetTransform().Position(), {10.02f, 0, 0}, 1e-5f);
  ExpectNear(body->Velocity(), {1, 0, 0}, 1e-6f);
  body->MovePosition({-4, 0, 0});
  EXPECT_EQ(ball->GetTransform().Position().x, 10.02f);  // moves at the step
  // The body is placed at -4 and still moves by its velocity within the same step, ending at
  // -3.98.
  Tick();
  EXPECT_NEAR(ball->GetTransform().Position().x, -3.98f, 1e-5f);
}

// Bones of a character: a child body is simulated on its own, a kinematic one follows its parent.
TEST_F(RigidbodyTest, ChildBodiesAreSeparateBodies) {
  engine::GameObject* root = Ball("root", {0, 10, 0}, 0.5f);
  engine::Rigidbody* rootBody = Body(root);
  engine::GameObject* loose = Box("loose", {3, 10, 0}, {1, 1, 1});
  // Parenting keeps the world position here, so loose stays at x = 3 and does not shift by the
  // root's offset.
  loose->GetTransform().SetParent(&root->GetTransform());
  engine::Rigidbody* looseBody = Body(loose, false, false);
  engine::GameObject* carried = Box("carried", {-3, 10, 0}, {1, 1, 1});
  carried->GetTransform().SetParent(&root->GetTransform());
  Body(carried, true);
  // A collider belongs to the body on its own object, even with another body further up.
  EXPECT_EQ(loose->GetComponent<engine::Collider>()->AttachedRigidbody(), looseBody);
  EXPECT_EQ(root->GetComponent<engine::Collider>()->AttachedRigidbody(), rootBody);
  // Half a second of falling takes the root about 1.3 m down, while loose, without gravity, has to
  // hold its world position under a moving parent.
  Tick(25);
  const float rootY = root->GetTransform().Position().y;
  EXPECT_LT(rootY, 9.0f);
  ExpectNear(loose->GetTransform().Position(), {3, 10, 0}, 1e-4f);
  Tick();  // the kinematic child follows one step behind its parent
  EXPECT_NEAR(carried->GetTransform().Position().y, root->GetTransform().Position().y, 0.1f);
  EXPECT_NEAR(carried->GetComponent<engine::Rigidbody>()->Position().y, rootY, 1e-4f);
}

TEST_F(RigidbodyTest, CollidersBelowABodyMakeOneCompoundBody) {
  Ground();
  engine::GameObject* table = Create("table");
  table->GetTransform().SetPosition({0, 3, 0});
  table->GetTransform().SetLocalScale({2, 2, 2});
  engine::Rigidbody* body = Body(table);
  for (float x : {-1.0f, 1.0f}) {
    engine::GameObject* leg = Box("leg", {0, 0, 0}, {0.1f, 0.5f, 0.1f});
    // With false the leg keeps its local values, so the table's scale of 2 applies to it: a size
    // of 0.1 x 0.5 x 0.1 becomes 0.2 x 1 x 0.2 in the world.
    leg->GetTransform().SetParent(&table->GetTransform(), false);
    leg->GetTransform().SetLocalPosition({x, 0, 0});
  }
  Tick();
  for (engine::Transform* leg : table->GetTransform().Children()) {
    EXPECT_EQ(leg->GetGameObject().GetComponent<engine::Collider>()->AttachedRigidbody(), body);
  }
  const engine::Bounds bounds =
      table->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Collider>()->WorldBounds();
  ExpectNear(bounds.Size(), {0.2f, 1.0f, 0.2f}, 1e-5f);  // scaled by the parent
  // Three seconds: the drop of 2.5 m takes about 0.7 s and the rest is for settling.
  Tick(150);
  // Rests on the scaled legs: half a leg (0.5 m) above the ground.
  EXPECT_NEAR(table->GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(engine::Angle(table->GetTransform().Rotation(), engine::Identity()), 0.0f, 1.0f);
}

}  // namespace

namespace {

// A small crowd pushing through a trigger and each other, from a fresh world each time.
std::vector<engine::Vec3> RunCrowd() {
  engine::World world;
  engine::GameObject* ground = world.CreateGameObject("ground");
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  engine::GameObject* zone = world.CreateGameObject("zone");
  zone->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 4});
  zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  std::vector<engine::Rigidbody*> bodies;
  // Four rows of six, 0.7 apart, with x from -6 to -2.5, so the centres start short of the zone's
  // edge at x = -2.
  for (int i = 0; i < 24; ++i) {
    engine::GameObject* member = world.CreateGameObject("member");
    member->GetTransform().SetPosition({static_cast<float>(i % 6) * 0.7f - 6, 0.5f, static_cast<float>(i / 6) * 0.7f});
    bodies.push_back(member->AddComponent<engine::Rigidbody>());
    member->AddComponent<engine::CapsuleCollider>()->SetHeight(1.0f);
  }
  for (int step = 0; step < 150; ++step) {
    // Sideways speed is rewritten before each frame so that contacts cannot stop the crowd; y is
    // kept so that gravity and the ground still decide the height.
    for (engine::Rigidbody* body : bodies) body->SetVelocity({3, body->Velocity().y, std::sin(step * 0.1f)});
    world.Frame(0.02);
  }
  std::vector<engine::Vec3> positions;
  for (engine::Rigidbody* body : bodies) positions.push_back(body->GetTransform().Position());
  return positions;
}

TEST(PhysicsDeterminismTest, TheSameRunGivesTheSameResult) {
  // No fixture prepares this test, so it sets the assets root before creating a world.
  engine::Assets::SetRoot(THRONG_ASSETS_DIR);
  const std::vector<engine::Vec3> first = RunCrowd();
  const std::vector<engine::Vec3> second = RunCrowd();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "body " << i;
  // The first body starts at x = -6 and could cover at most about 9 m under its own speed. Without
  // this check two runs in which nothing moved would count as equal.
  EXPECT_GT(first[0].x, -3.0f);  // they did move
}

}  // namespace
