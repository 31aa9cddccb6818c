/*
 * Tests how a crowd recruits candidates near its anchor, drops members that stray or finish, and
 * resizes its radii and arrow to match. SetUp builds the anchor with the arrow as its child,
 * Runner makes initialized characters, and MakeCrowd connects them and wakes the crowd. After that
 * each Step lets the crowd compare distances again, so tests move a runner, step, and read the
 * members, the radii and the journal. Finishing a character acts at once, without a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsCharacterFixture.h"
#include "physics_characters/CrowdController.h"

namespace {

using engine::Vec3;

class CrowdControllerTest : public testing_support::PhysicsCharacterFixture {
 protected:
  void SetUp() override {
    anchor = AddBeforeWaking<CrowdMoveController>(Create("Anchor"));
    // The target is filled in before SetActive(true), so it is in place when the anchor wakes. It
    // points at the anchor's own transform, which is what members then follow.
    anchor->MoveTargetInfo.Target = &anchor->GetTransform();
    anchor->GetGameObject().SetActive(true);
    arrow = Create("Arrow", &anchor->GetTransform());
  }

  CustomCharacter* Runner(const std::string& name, const Vec3& position) {
    CustomCharacter* runner = MakeCharacter(name, position);
    runner->Initialize();
    return runner;
  }

  /// The crowd over `candidates`, the first `startCount` of them members from the start.
  CrowdController* MakeCrowd(const std::vector<CustomCharacter*>& candidates, size_t startCount, float radius = 10,
                             float unrecruitRadius = 10) {
    crowd = AddBeforeWaking<CrowdController>(Create("Crowd"));
    crowd->_mainPoint = anchor;
    crowd->_arrow = &arrow->GetTransform();
    crowd->_startDistanceToRecruite = radius;
    crowd->_startDistanceToUnrecruite = unrecruitRadius;
    for (size_t i = 0; i < candidates.size(); ++i) {
      crowd->_entities.emplace_back(candidates[i]);
      // The start members are the first startCount candidates and stay in the candidate list too;
      // a startCount beyond the list simply takes them all.
      if (i < startCount) crowd->_startEntities.emplace_back(candidates[i]);
    }
    // The listeners are attached before the crowd is switched on, because waking already reports
    // the start members, as the leading "count 1" in the first test shows.
    crowd->OnCrowdCapacityChanged.Add(this,
                                      [this](int32_t count) { journal.push_back("count " + std::to_string(count)); });
    crowd->OnCrowdEmpty.Add(this, [this] { journal.push_back("empty"); });
    crowd->GetGameObject().SetActive(true);
    return crowd;
  }

  void ExpectRadii(float recruit, float unrecruit) {
    EXPECT_FLOAT_EQ(crowd->_distanceToRecruit, recruit);
    EXPECT_FLOAT_EQ(crowd->_distanceToUnrecruit, unrecruit);
    // The anchor's maximum distance has to follow the recruit radius, since members steer by this
    // shared record.
    EXPECT_FLOAT_EQ(anchor->MoveTargetInfo.MaxDistanceToTarget, recruit);
  }

  CrowdMoveController* anchor = nullptr;
  engine::GameObject* arrow = nullptr;
  CrowdController* crowd = nullptr;
  std::vector<std::string> journal;
};

TEST_F(CrowdControllerTest, JoinsAndLeavesOnlyStrictlyInsideAndBeyondTheRadii) {
  CustomCharacter* leader = Runner("Leader", {0, 0, 0});
  CustomCharacter* runner = Runner("Runner", {10, 0, 0});
  MakeCrowd({leader, runner}, 1);
  EXPECT_EQ(leader->CharacterTeam(), CharacterTeam::Player);
  // The scale is 0.8 times the recruit radius: 0.8 x 10 = 8. This first value is applied even
  // though it lies above the limit of 4 that holds for later changes.
  EXPECT_EQ(arrow->GetTransform().LocalScale(), (Vec3{8, 1, 8}));
  ExpectRadii(10, 10);

  Step();  // exactly at the recruit radius
  EXPECT_EQ(crowd->CustomInputHandlers().size(), 1u);
  runner->GetTransform().SetPosition({9.999f, 0, 0});
  Step();
  ASSERT_EQ(crowd->CustomInputHandlers().size(), 2u);
  EXPECT_EQ(runner->CharacterTeam(), CharacterTeam::Player);
  EXPECT_EQ(runner->MoveController()->Target().Get(), &anchor->MoveTargetInfo);  // shared, not copied
  // Each recruit adds the start distances once more: 10 + 10 = 20 for both radii. Losing the
  // runner later takes the same amount off again.
  ExpectRadii(20, 20);
  EXPECT_EQ(arrow->GetTransform().LocalPosition(), (Vec3{0, 0, 20}));
  EXPECT_EQ(arrow->GetTransform().LocalScale(), (Vec3{8, 1, 8}));  // a zone of 16 is not below 4

  runner->GetTransform().SetPosition({20, 0, 0});
  Step();  // exactly at the leave radius
  EXPECT_EQ(crowd->CustomInputHandlers().size(), 2u);
  runner->MoveController()->SetEnabled(false);  // so that only the crowd writes the axes
  // Marker values: leaving must clear the target direction to zero but keep the move direction as
  // it is.
  runner->CustomInputHandler()->TargetDirection = {0.09f, 1};
  runner->CustomInputHandler()->MoveDirection = {1, 2, 3};
  runner->GetTransform().SetPosition({20.01f, 0, 0});
  Step();
  EXPECT_EQ(crowd->CustomInputHandlers().size(), 1u);
  EXPECT_EQ(runner->CharacterTeam(), CharacterTeam::None);
  EXPECT_FALSE(runner->MoveController()->Target());
  EXPECT_EQ(runner->CustomInputHandler()->TargetDirection, (engine::Vec2{0, 0}));
  EXPECT_EQ(runner->CustomInputHandler()->MoveDirection, (Vec3{1, 2, 3}));
  ExpectRadii(10, 10);
  EXPECT_EQ(journal, (std::vector<std::string>{"count 1", "count 2", "count 1"}));
}

// The leader stands 100 away with a leave radius of 10, yet stays, because dropping it would empty
// the crowd.
TEST_F(CrowdControllerTest, TheLastMemberIsNeverDroppedForDistance) {
  CustomCharacter* leader = Runner("Leader", {100, 0, 0});
  MakeCrowd({leader}, 1);
  Step(3);
  EXPECT_EQ(crowd->CustomInputHandlers().size(), 1u);
  EXPECT_TRUE(anchor->GetGameObject().ActiveSelf());
}

// Both candidates are 1 from the anchor, well within the radius of 10, so distance cannot be why
// they stay out. One has its whole object switched off, the other just its character component.
TEST_F(CrowdControllerTest, SwitchedOffCandidatesAreSkipped) {
  CustomCharacter* leader = Runner("Leader", {0, 0, 0});
  CustomCharacter* asleep = Runner("Asleep", {1, 0, 0});
  CustomCharacter* off = Runner("Off", {-1, 0, 0});
  asleep->GetGameObject().SetActive(false);
  off->SetEnabled(false);
  MakeCrowd({leader, asleep, off}, 1);
  Step();
  EXPECT_EQ(crowd->CustomInputHandlers().size(), 1u);
  ExpectRadii(10, 10);
}

TEST_F(CrowdControllerTest, FinishingMembersLeaveAndTheLastOneSwitchesTheAnchorOff) {
  CustomCharacter* first = Runner("First", {0, 0, 0});
  CustomCharacter* second = Runner("Second", {1, 0, 0});
  MakeCrowd({first, second}, 2);
  journal.clear();
  first->FinishCharacter();
  EXPECT_EQ(journal, std::vector<std::string>{"count 1"});
  ExpectRadii(10, 10);  // the handlers leave the radii alone
  second->FinishCharacter();
  // When the last member finishes, the empty notification comes before the count of 0, so a
  // listener to the former has not yet been told the new count.
  EXPECT_EQ(journal, (std::vector<std::string>{"count 1", "empty", "count 0"}));
  EXPECT_FALSE(anchor->Enabled());
  EXPECT_FALSE(anchor->GetGameObject().ActiveSelf());
  EXPECT_EQ(first->CharacterTeam(), CharacterTeam::None);
}

TEST_F(CrowdControllerTest, ArrowScaleFollowsTheZoneBelowItsLimit) {
  std::vector<CustomCharacter*> runners;
  for (int i = 0; i < 5; ++i) runners.push_back(Runner("Runner" + std::to_string(i), {0, 0, 0}));
  MakeCrowd(runners, 5, 2, 100);
  EXPECT_FLOAT_EQ(crowd->CameraAdditionalOffset(), 5);
  EXPECT_EQ(arrow->GetTransform().LocalScale(), (Vec3{1.6f, 1, 1.6f}));
  ExpectRadii(2, 100);  // start members leave the radii alone

  CustomCharacter* near = Runner("Near", {1, 0, 0});
  // Candidates may be added after the crowd has woken; the next Step considers them.
  crowd->_entities.emplace_back(near);
  Step();
  ExpectRadii(4, 200);
  EXPECT_EQ(arrow->GetTransform().LocalScale(), (Vec3{3.2f, 1, 3.2f}));
  CustomCharacter* nearer = Runner("Nearer", {0.5f, 0, 0});
  crowd->_entities.emplace_back(nearer);
  Step();
  // The arrow's position and scale part ways here. The radius grows from 4 to 6 and the position
  // follows, but 0.8 x 6 = 4.8 is not below 4, so the scale keeps its earlier 3.2.
  EXPECT_EQ(arrow->GetTransform().LocalPosition(), (Vec3{0, 0, 6}));
  EXPECT_EQ(arrow->GetTransform().LocalScale(), (Vec3{3.2f, 1, 3.2f}));  // 4.8 is past the limit
}

}  // namespace
