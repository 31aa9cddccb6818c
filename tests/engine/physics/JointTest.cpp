/*
 * Checks that joints hold bodies together, limit their swing, break under load and carry a
 * character over into a ragdoll. Each test builds its objects, joins them, steps the world and
 * then compares positions with the lengths and offsets it began with. The ragdoll tests depend on
 * order: a parent bone must have its body before a child's joint can connect to it.
 */
#include <gtest/gtest.h>

#include <map>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"

namespace {

using engine::Vec3;

class JointTest : public testing_support::PhysicsFixture {};

TEST_F(JointTest, AJointBringsABodyAndHoldsItToTheWorld) {
  engine::GameObject* lamp = Box("lamp", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
  ASSERT_EQ(lamp->GetComponent<engine::Rigidbody>(), nullptr);
  // Adding the joint is what gives the lamp its body. With no connected body set, the joint ties
  // it to the world, so it stays at height 5 instead of falling.
  lamp->AddComponent<engine::FixedJoint>();
  ASSERT_NE(lamp->GetComponent<engine::Rigidbody>(), nullptr);
  Tick(100);
  EXPECT_NEAR(glm::length(lamp->GetTransform().Position() - Vec3(0, 5, 0)), 0.0f, 0.01f);
}

TEST_F(JointTest, FixedJointWeldsTwoBodies) {
  Ground();
  engine::GameObject* a = Box("a", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
  engine::GameObject* b = Box("b", {1, 2.5f, 0}, {0.5f, 0.5f, 0.5f});
  auto* joint = b->AddComponent<engine::FixedJoint>();
  joint->SetConnectedBody(Body(a));
  Tick(150);
  // They fell and tipped over together, keeping their offset.
  EXPECT_LT(a->GetTransform().Position().y, 1.0f);
  // The boxes start 1 apart in x and 0.5 in y, so the distance to keep is sqrt(1 + 0.25), about
  // 1.118. Only the length is compared, because the pair turns as it tips over.
  EXPECT_NEAR(glm::length(b->GetTransform().Position() - a->GetTransform().Position()), std::sqrt(1.25f), 0.02f);
  EXPECT_NEAR(engine::Angle(a->GetTransform().Rotation(), b->GetTransform().Rotation()), 0.0f, 1.0f);
}

TEST_F(JointTest, CharacterJointSwingsWithinItsCone) {
  engine::GameObject* pivot = Create("pivot");
  pivot->GetTransform().SetPosition({0, 5, 0});
  Body(pivot, true);
  // A rod held sideways at its end, its twist axis pointing away from the pivot.
  engine::GameObject* rod = Box("rod", {0.5f, 5, 0}, {1, 0.1f, 0.1f});
  auto* joint = rod->AddComponent<engine::CharacterJoint>();
  // The rod is 1 long and centred at x 0.5, so this anchor sits at its left end, exactly on the
  // pivot. Its centre therefore has to stay 0.5 from the pivot however it swings.
  joint->SetAnchor({-0.5f, 0, 0});
  joint->SetConnectedBody(pivot->GetComponent<engine::Rigidbody>());
  Tick(150);
  const Vec3 arm = rod->GetTransform().Position() - Vec3(0, 5, 0);
  EXPECT_NEAR(glm::length(arm), 0.5f, 0.01f);
  // Free it would hang straight down; the swing limit stops it at 45 degrees.
  EXPECT_NEAR(engine::Angle(arm, {1, 0, 0}), joint->SwingLimit1(), 2.0f);
}

TEST_F(JointTest, BreaksAtItsForceOrTorque) {
  struct Case {
    const char* name;
    float breakForce;
    float breakTorque;
    bool breaks;
  };
  // Each limit is tested alone by leaving the other unbreakable. A limit of 20 is above the load
  // of about 9.8 and holds; 5 is below it and gives way, as does a force limit of zero.
  const float inf = engine::Joint::kUnbreakable;
  // A 1 kg box held 1 m off its centre: about 9.8 N and 9.8 N m on the joint.
  const Case cases[] = {
      {"unbreakable", inf, inf, false},  {"strong enough", 20, 20, false}, {"force too weak", 5, inf, true},
      {"torque too weak", inf, 5, true}, {"zero force", 0, inf, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* box = Box("box", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
    auto* joint = box->AddComponent<engine::FixedJoint>();
    joint->SetAnchor({1, 0, 0});
    joint->SetBreakForce(c.breakForce);
    joint->SetBreakTorque(c.breakTorque);
    int breaks = 0;
    // The handler is called while the joint still exists and can be compared by address. It
    // captures locals of this pass by reference, and the count must end at exactly one, not one
    // per step.
    joint->OnBreak.Add(this, [&](engine::Joint& broken) {
      EXPECT_EQ(&broken, joint);
      ++breaks;
    });
    Tick(3);
    EXPECT_EQ(breaks, c.breaks ? 1 : 0);
    EXPECT_EQ(box->GetComponent<engine::Joint>() == nullptr, c.breaks);  // removed at the end of that frame
    Tick(20);
    // A released box has dropped more than half a metre by now, while a held one is still near 5,
    // so a single comparison serves both outcomes.
    EXPECT_EQ(box->GetTransform().Position().y < 4.5f, c.breaks);
    // The next case puts its box in the same place, so this one has to be gone first.
    World().DestroyImmediate(box);
  }
}

TEST_F(JointTest, ZeroBreakForceReleasesAHeldBodyAtTheNextStep) {
  engine::GameObject* hand = Create("hand");
  hand->GetTransform().SetPosition({0, 2, 0});
  Body(hand, true);
  engine::GameObject* stone = Ball("stone", {0, 2, 0.5f}, 0.2f);
  auto* grip = hand->AddComponent<engine::FixedJoint>();
  grip->SetConnectedBody(Body(stone));
  auto* handBody = hand->GetComponent<engine::Rigidbody>();
  // Twenty moves of 0.05, one for each step, take the hand 1.0 along x. The tolerance of 0.06
  // below leaves room for the stone to trail by one move.
  for (int i = 0; i < 20; ++i) {
    handBody->MovePosition(handBody->Position() + Vec3(0.05f, 0, 0));
    Tick();
  }
  EXPECT_NEAR(stone->GetTransform().Position().x, 1.0f, 0.06f);  // carried along
  // Zero makes the joint give way under any load, here the weight of the hanging stone, so one
  // step is enough to remove it.
  grip->SetBreakForce(0);
  Tick();
  EXPECT_EQ(hand->GetComponent<engine::Joint>(), nullptr);
  Tick(20);
  EXPECT_LT(stone->GetTransform().Position().y, 1.5f);
}

// The bones of a character that turns into a ragdoll, each named with its parent.
const std::pair<const char*, const char*> kBones[] = {
    {"hipsJ", nullptr},       {"spine2J", "hipsJ"},           {"headJ", "spine2J"},
    {"leftUpLegJ", "hipsJ"},  {"leftLegJ", "leftUpLegJ"},     {"leftToeFootJ", "leftLegJ"},
    {"rightUpLegJ", "hipsJ"}, {"rightLegJ", "rightUpLegJ"},   {"rightToeFootJ", "rightLegJ"},
    {"leftArmJ", "spine2J"},  {"leftForeArmJ", "leftArmJ"},   {"leftHandJ", "leftForeArmJ"},
    {"rightArmJ", "spine2J"}, {"rightForeArmJ", "rightArmJ"}, {"rightHandJ", "rightForeArmJ"},
};

// Gives a bone's place relative to its parent. The order of the tests matters: "leftUpLegJ" also
// contains "Leg" and "leftForeArmJ" also contains "Arm", so the longer patterns come first. A
// leading 'l' puts the bone on the negative x side.
Vec3 BoneOffset(const std::string& name) {
  if (name == "hipsJ") return {0, 1.0f, 0};
  if (name.find("UpLeg") != std::string::npos) return {name[0] == 'l' ? -0.15f : 0.15f, -0.1f, 0};
  if (name.find("Leg") != std::string::npos) return {0, -0.45f, 0};
  if (name.find("Toe") != std::string::npos) return {0, -0.4f, 0.1f};
  if (name.find("ForeArm") != std::string::npos) return {name[0] == 'l' ? -0.3f : 0.3f, 0, 0};
  if (name.find("Arm") != std::string::npos) return {name[0] == 'l' ? -0.2f : 0.2f, 0.3f, 0};
  if (name.find("Hand") != std::string::npos) return {name[0] == 'l' ? -0.25f : 0.25f, 0, 0};
  return {0, 0.3f, 0};  // spine, head
}

TEST_F(JointTest, RagdollOnTheBonesOfAnAnimatedCharacter) {
  Ground();
  engine::GameObject* character = Create("character");
  Body(character, true);
  auto* capsule = character->AddComponent<engine::CapsuleCollider>();
  capsule->SetCenter({0, 1, 0});
  std::map<std::string, engine::GameObject*> bones;
  // kBones lists parents before children, and this loop needs that: looking up a parent not yet
  // made would insert a null pointer into the map and then follow it.
  for (const auto& [name, parent] : kBones) {
    engine::GameObject* bone = Create(name, parent ? &bones[parent]->GetTransform() : &character->GetTransform());
    bone->GetTransform().SetLocalPosition(BoneOffset(name));
    bones[name] = bone;
  }
  for (int i = 0; i < 5; ++i) {  // alive: walking along, the bones carried with it
    character->GetTransform().SetPosition(character->GetTransform().Position() + Vec3(0.02f, 0, 0));
    Tick();
  }

  // Dying: the body collider goes, every bone gets a body of its own.
  capsule->SetEnabled(false);
  // The same order serves here: the hips get a plain body, and every later bone finds its parent's
  // body ready to connect to. The joint brings the bone's own body along.
  for (const auto& [name, parent] : kBones) {
    engine::GameObject* bone = bones[name];
    if (parent) {
      auto* joint = bone->AddComponent<engine::CharacterJoint>();
      joint->SetConnectedBody(bones[parent]->GetComponent<engine::Rigidbody>());
    } else {
      bone->AddComponent<engine::Rigidbody>();
    }
    bone->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  }
  for (const auto& [name, parent] : kBones) {
    const engine::Rigidbody* body = bones[name]->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << name;
    // The bones hang below the character, which has a body too; each collider must belong to the
    // body on its own bone, not to one further up.
    EXPECT_EQ(bones[name]->GetComponent<engine::Collider>()->AttachedRigidbody(), body) << name;
  }
  std::map<std::string, float> lengths;
  for (const auto& [name, parent] : kBones) {
    // The bones are neither scaled nor turned at the start, so the local offset's length is the
    // world distance to keep: for a foot, sqrt(0.4² + 0.1²), about 0.41.
    if (parent) lengths[name] = glm::length(BoneOffset(name));
  }
  Tick(150);
  const Vec3 hips = bones["hipsJ"]->GetTransform().Position();
  EXPECT_LT(hips.y, 0.5f);
  EXPECT_NEAR(character->GetTransform().Position().y, 0.0f, 1e-6f);  // the root stays where it was
  for (const auto& [name, parent] : kBones) {
    const Vec3 position = bones[name]->GetTransform().Position();
    EXPECT_GT(position.y, 0.0f) << name;  // on the ground, not through it
    if (!parent) continue;
    const float length = glm::length(position - bones[parent]->GetTransform().Position());
    EXPECT_NEAR(length, lengths[name], 0.05f) << name;  // the joints hold the bones together
  }
}

// An enemy's bones carry their joints from the start, kinematic while animated.
TEST_F(JointTest, KinematicBonesTurnIntoARagdoll) {
  Ground();
  engine::GameObject* hips = Box("hips", {0, 1.5f, 0}, {0.2f, 0.2f, 0.2f});
  engine::GameObject* spine = Box("spine", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  engine::GameObject* head = Box("head", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  // Passing false keeps the local position, so spine and head land on their parents and are then
  // raised by 0.3 each, to heights 1.8 and 2.1.
  spine->GetTransform().SetParent(&hips->GetTransform(), false);
  head->GetTransform().SetParent(&spine->GetTransform(), false);
  spine->GetTransform().SetLocalPosition({0, 0.3f, 0});
  head->GetTransform().SetLocalPosition({0, 0.3f, 0});
  std::vector<engine::Rigidbody*> bodies{Body(hips, true)};
  // Spine comes before head, so that the parent's body exists when the joint asks for it. The body
  // that comes with the joint is then made kinematic, or it would fall during the animation.
  for (engine::GameObject* bone : {spine, head}) {
    auto* joint = bone->AddComponent<engine::CharacterJoint>();
    joint->SetConnectedBody(bone->GetTransform().Parent()->GetGameObject().GetComponent<engine::Rigidbody>());
    bodies.push_back(bone->GetComponent<engine::Rigidbody>());
    bodies.back()->SetKinematic(true);
  }
  for (int i = 0; i < 20; ++i) {  // the animation sways the spine; the bones follow it
    spine->GetTransform().SetLocalEulerAngles({0, 0, 10.0f * std::sin(i * 0.3f)});
    Tick();
  }
  EXPECT_NEAR(bodies[2]->Position().y, head->GetTransform().Position().y, 1e-4f);
  for (engine::Rigidbody* body : bodies) body->SetKinematic(false);
  Tick(100);
  EXPECT_LT(hips->GetTransform().Position().y, 0.3f);
  EXPECT_NEAR(glm::length(head->GetTransform().Position() - spine->GetTransform().Position()), 0.3f, 0.02f);
  EXPECT_NEAR(glm::length(spine->GetTransform().Position() - hips->GetTransform().Position()), 0.3f, 0.02f);
}

}  // namespace
