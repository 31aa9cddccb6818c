/*
 * Puts grab points, collision entities and takable obstacles through taking, holding, throwing and
 * validation. Most tests offer a contact by hand with Touch, so nothing depends on how bodies
 * happen to meet, and then read the state of the hand, the obstacle and the announcements. Where
 * time matters, Tick advances the world one 0.02 s physics step at a time. The last test leaves
 * the contacts to the simulation and checks that they reach the same handling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsCharacterFixture.h"
#include "engine/platform/Log.h"
#include "level/TriggerBase.h"

namespace {

using engine::Vec3;

/// A level trigger that notes which of its hooks ran.
class NotingTrigger : public TriggerBase {
 public:
  // Compared as a whole, so the order of the hooks counts as well as which ones ran.
  std::vector<std::string> calls;
  void AliveTrigger(Player*) override { calls.push_back("alive"); }
  void PlayerTeamTrigger(Player*) override { calls.push_back("team"); }
  void AnyTrigger(Player*) override { calls.push_back("any"); }
};

class CarriedObstacleTest : public testing_support::PhysicsCharacterFixture {
 protected:
  // `hand` counts from 0 in the order the positions were given to MakeCharacter. The result is
  // dereferenced unchecked, so that hand must exist.
  CollisionEntity& Entity(CustomCharacter& character, int hand) {
    return *Hand(character, hand)->GetComponent<CollisionEntity>();
  }
  engine::Collider& ColliderOf(engine::Component& component) { return *component.GetComponent<engine::Collider>(); }
  // Must run before the first touch, as earlier announcements are not replayed into the lists.
  // Each announcement appends, so one made twice shows up as an extra entry.
  void Record(CustomCharacter& character) {
    CharacterCollisionController* collision = character.CharacterCollision();
    collision->OnTakeObstacle.Add(this, [this](TakableObstacle* o) { taken.push_back(o); });
    collision->OnTrowObstacle.Add(this, [this](TakableObstacle* o) { thrown.push_back(o); });
  }
  std::vector<TakableObstacle*> taken;
  std::vector<TakableObstacle*> thrown;
};

TEST_F(CarriedObstacleTest, TheNearestGrabPointTakesTiesGoToTheEarlier) {
  const struct {
    const char* name;
    Vec3 obstacle;
    int taker;
  } cases[] = {
      {"a tie", {0, 1, 1}, 0},
      {"nearer the second", {0.5f, 1, 0}, 1},
      {"nearer the first", {-0.5f, 1, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CustomCharacter* runner = MakeCharacter("Runner", {0, 0, 0}, {{-1, 1, 0}, {1, 1, 0}});
    TakableObstacle* crate = MakeObstacle("Crate", c.obstacle);
    // Capturing starts once the runner and crate exist, because making collision entities writes
    // lines too; what is left are the lines of the take alone.
    engine::LogCapture log;
    Touch(Entity(*runner, 1 - c.taker), ColliderOf(*crate));  // whichever hand touches, the nearest takes
    EXPECT_TRUE(Hand(*runner, c.taker)->_isTaking);
    EXPECT_FALSE(Hand(*runner, 1 - c.taker)->_isTaking);
    EXPECT_EQ(Hand(*runner, c.taker)->_takableObstacle.Get(), crate);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Crate (TakableObstacle)", "2"}));
    EXPECT_TRUE(crate->_isTaking);
    EXPECT_FALSE(crate->CanTake());
    // Destroyed at once, so that the next case does not meet a runner still holding this crate.
    World().DestroyImmediate(&runner->GetGameObject());
    World().DestroyImmediate(&crate->GetGameObject());
  }
}

// The second crate is 0.2 from hand 0, which already holds the first, and 1.8 from the free hand 1
// that touches it. Hand 1 must not step in: the nearest point is chosen first and only then found
// busy, so nothing is taken.
TEST_F(CarriedObstacleTest, ABusyNearestGrabPointIsNotPassedOver) {
  CustomCharacter* runner = MakeCharacter("Runner", {0, 0, 0}, {{-1, 1, 0}, {1, 1, 0}});
  Record(*runner);
  TakableObstacle* first = MakeObstacle("First", {-1, 1, 0.5f});
  TakableObstacle* second = MakeObstacle("Second", {-0.8f, 1, 0});
  Touch(Entity(*runner, 0), ColliderOf(*first));
  Touch(Entity(*runner, 1), ColliderOf(*second));
  EXPECT_EQ(taken, std::vector<TakableObstacle*>{first});
  EXPECT_FALSE(Hand(*runner, 1)->_isTaking);
  EXPECT_TRUE(second->CanTake());
}

TEST_F(CarriedObstacleTest, HeldObstaclesAreWeldedThenReleasedAndLockedForTheDelay) {
  Ground();
  CustomCharacter* runner = MakeCharacter("Runner", {0, 0, 0}, {{0.5f, 1, 0}});
  Record(*runner);
  runner->Initialize();
  TakableObstacle* crate = MakeObstacle("Crate", {3, 0.2f, 0});
  Tick();
  Touch(Entity(*runner, 0), ColliderOf(*crate));
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(crate->GetTransform().Position(), Hand(*runner, 0)->GetTransform().Position());  // jumped to the grab point
  engine::FixedJoint* joint = Hand(*runner, 0)->_fixedJoint.Get();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->ConnectedBody(), crate->Rigidbody());
  EXPECT_EQ(joint->BreakForce(), engine::Joint::kUnbreakable);
  // The reference turns false when the joint is destroyed, whereas the raw pointer would dangle.
  // After the step that breaks the joint, only this one may be asked about it.
  const engine::Ref<engine::FixedJoint> firstJoint(joint);
  // Half a second, ample for an unsupported crate to drop further than the 0.05 tolerance.
  Tick(25);
  EXPECT_NEAR(crate->GetTransform().Position().y, 1.0f, 0.05f);  // held up against gravity

  runner->CharacterCollision()->ThrowObstacle();
  // Read before the next step, so the lock below is timed from the throw itself.
  const double released = World().Clock().time;
  EXPECT_EQ(thrown, std::vector<TakableObstacle*>{crate});
  // The throw does not remove the joint; it sets the breaking force to zero and leaves the next
  // physics step to break it. Until that step the pointer is still valid.
  EXPECT_EQ(joint->BreakForce(), 0);
  Tick();
  EXPECT_EQ(Hand(*runner, 0)->GetComponent<engine::FixedJoint>(), nullptr);  // broken and removed in that step
  Tick(30);
  EXPECT_LT(crate->GetTransform().Position().y, 0.5f);  // fallen free

  // Locked for the default second after the release, then taken again.
  crate->GetTransform().SetPosition({3, 0.2f, 0});
  while (World().Clock().time - released < 0.95) Tick();
  // The loop stops between 0.95 and about 0.97 s, still inside the one second lock, and the next
  // goes just past 1.05 s. The margins keep the 0.02 s step size from deciding the result.
  Touch(Entity(*runner, 0), ColliderOf(*crate));
  EXPECT_EQ(taken.size(), 1u);
  while (World().Clock().time - released < 1.05) Tick();
  Touch(Entity(*runner, 0), ColliderOf(*crate));
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_FALSE(firstJoint);
  EXPECT_TRUE(Hand(*runner, 0)->_fixedJoint);  // every hold has a joint of its own

  // Emptied so that the count covers the second hold alone: two throws, one announcement.
  thrown.clear();
  runner->CharacterCollision()->ThrowObstacle();
  runner->CharacterCollision()->ThrowObstacle();  // nothing left to throw
  EXPECT_EQ(thrown.size(), 1u);
}

TEST_F(CarriedObstacleTest, TriggerHooksDependOnTheCharacterType) {
  const struct {
    CharacterType type;
    std::vector<std::string> calls;
  } cases[] = {{CharacterType::playerTeam, {"alive", "team", "any"}}, {CharacterType::none, {"alive", "any"}}};
  for (const auto& c : cases) {
    CustomCharacter* runner = MakeCharacter("Runner", {0, 0, 0}, {{0.5f, 1, 0}});
    runner->CharacterCollision()->Character()->_characterType = c.type;
    engine::GameObject* door = Create("Door");
    door->GetTransform().SetPosition({0.5f, 1, 0});
    auto* trigger = door->AddComponent<NotingTrigger>();
    auto* box = door->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    // Makes the door takable and right at the grab point, so only the flag cleared on the hand
    // keeps it from being grabbed.
    door->AddComponent<TakableObstacle>();
    CollisionEntity& hand = Entity(*runner, 0);
    hand._canTakeObstacle = false;  // reaches the trigger, never grabs
    Touch(hand, *box);
    EXPECT_EQ(trigger->calls, c.calls);
    EXPECT_FALSE(Hand(*runner, 0)->_isTaking);
    World().DestroyImmediate(&runner->GetGameObject());
    World().DestroyImmediate(door);
  }
}

TEST_F(CarriedObstacleTest, ValidationFindsTheControllerAndTheCharacter) {
  CustomCharacter* runner = MakeCharacter("Runner", {0, 0, 0}, {{0.5f, 1, 0}});
  CharacterCollisionController* collision = runner->CharacterCollision();
  CollisionEntity& hand = Entity(*runner, 0);
  hand._characterCollision = nullptr;
  // Kept before the field is cleared, to compare with what validation finds again.
  Player* character = collision->Character();
  collision->_character = nullptr;
  hand.OnValidate();
  collision->OnValidate();
  EXPECT_EQ(hand.CharacterCollision(), collision);  // from the nearest ancestor
  EXPECT_EQ(collision->Character(), character);
}

TEST_F(CarriedObstacleTest, EntitiesForwardRealContacts) {
  Ground();
  // Opened before the character is made, since the lines expected next are written during its
  // creation.
  engine::LogCapture log;
  CustomCharacter* runner = MakeCharacter("Runner", {0, 0.05f, 0}, {{0.6f, 0.8f, 0}}, true);
  // The listened entities, written once at creation.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Runner (CollisionEntity)", "Hand0 (CollisionEntity)"}));
  std::vector<Player*> collisions;
  runner->CharacterCollision()->OnCollide.Add(this, [&](Player* p) { collisions.push_back(p); });
  // Hides the fixture's list of the same name, which stays empty here because Record is not
  // called.
  std::vector<TakableObstacle*> taken;
  runner->CharacterCollision()->OnTakeObstacle.Add(this, [&](TakableObstacle* t) { taken.push_back(t); });
  TakableObstacle* crate = MakeObstacle("Crate", {0.6f, 1.5f, 0});
  Tick(30);  // the character settles on the ground; the crate falls into the hand
  // Stops here if no collision came, as the loop below would pass on an empty list.
  ASSERT_FALSE(collisions.empty());
  for (Player* character : collisions) EXPECT_EQ(character, runner->CharacterCollision()->Character());
  EXPECT_TRUE(Hand(*runner, 0)->_isTaking);
  EXPECT_EQ(Hand(*runner, 0)->_takableObstacle.Get(), crate);
  EXPECT_TRUE(log.Contains("Crate (BoxCollider)"));
  EXPECT_EQ(taken, std::vector<TakableObstacle*>{crate}) << "the take is announced once, with what was taken";
}

}  // namespace
