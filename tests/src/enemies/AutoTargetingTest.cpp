/*
 * Checks how a viewer acquires, keeps and loses a target among the team's members. AddCharacter
 * and AddWatcher fill the template, Start then runs the level and attaches the listeners, and
 * after that each call to Frame returns the events of one step. An acquisition reads as "run" with
 * the member's name followed by "true", a loss as a lone "false", and an unchanged situation as an
 * empty list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemies/AutoDamageController.h"
#include "support/CrowdFixture.h"

namespace {

/// A bare viewer at the origin looking along +z, watching the team.
class AutoTargetingTest : public testing_support::CrowdFixture {
 protected:
  void AddWatcher(float distance = 6, float fov = 90) {
    engine::GameObject* viewer = World().CreateTemplateObject("Watcher", &levelTemplate->GetTransform());
    auto* sight = viewer->AddComponent<AutoDamageController>();
    sight->_currentCharacter = &viewer->GetTransform();
    sight->_distanceToAttack = distance;
    // This is the full opening angle: 90 means 45 degrees to either side.
    sight->_fovAngle = fov;
  }
  void Start() {
    StartLevel();
    watcher = Live("Watcher")->GetComponent<AutoDamageController>();
    // Attached after StartLevel, so events raised while the level starts are not recorded.
    watcher->OnRun.Add(this, [this](Player* member) { events.push_back("run " + member->GetGameObject().Name()); });
    watcher->OnSwitchTargeting.Add(this, [this](bool found) { events.push_back(found ? "true" : "false"); });
    for (const auto& member : LiveCrew()->currentPlayers) {
      member->SetEnabled(false);  // they stand where they are put
      // With the component off and the body kinematic, neither its own movement nor physics shifts
      // a member between frames.
      member->playerRB->SetKinematic(true);
    }
  }
  void Put(const std::string& name, const engine::Vec3& position) {
    LivePlayer(name)->GetTransform().SetPosition(position);
  }
  /// Events of the next frame.
  std::vector<std::string> Frame() {
    // Cleared first, so the result holds this frame's events and not those of earlier ones.
    events.clear();
    Step();
    return events;
  }
  using Events = std::vector<std::string>;
  AutoDamageController* watcher = nullptr;
  Events events;
};

TEST_F(AutoTargetingTest, TheSectorsEdgesAreOutside) {
  AddCharacter("m", CharacterType::playerTeam, {0, 0, -50});
  AddWatcher();
  Start();
  const engine::Vec3 diagonal{3, 0, 3};
  // Computed, not written as 45, so that twice this value meets the edge without a rounding gap.
  // The point is about 4.24 away, well inside the distance of 6, so the angle alone decides.
  const float halfAngle = engine::Angle(engine::kForward, diagonal);
  struct Case {
    const char* what;
    engine::Vec3 at;
    float fov;
    bool acquired;
  } cases[] = {
      {"exactly at the distance", {0, 0, 6}, 90, false},
      {"just inside the distance", {0, 0, 5.99f}, 90, true},
      {"exactly at half the field of view", diagonal, 2 * halfAngle, false},
      {"just inside half the field of view", diagonal, 2 * halfAngle + 0.01f, true},
      {"behind", {0, 0, -1}, 90, false},
  };
  for (const Case& c : cases) {
    // Leaving for one frame drops the target, so each case starts from nothing held and a hit
    // raises its events anew.
    Put("m", {0, 0, -50});
    Frame();  // whatever was held is lost
    watcher->_fovAngle = c.fov;
    Put("m", c.at);
    // A member that is not acquired raises nothing at all, not even "false", because no target was
    // held before.
    EXPECT_EQ(Frame(), c.acquired ? (Events{"run m", "true"}) : Events{}) << c.what;
    EXPECT_EQ(watcher->_isFoundTarget, c.acquired) << c.what;
  }
}

TEST_F(AutoTargetingTest, TheEarlierMemberWinsAndKeepsTheTarget) {
  AddCharacter("m0", CharacterType::playerTeam, {0, 0, 5});
  // Nearer than m0 from the start, and moved nearer still below, but order in the team decides and
  // not distance.
  AddCharacter("m1", CharacterType::playerTeam, {0, 0, 2});
  AddWatcher();
  Start();
  EXPECT_EQ(Frame(), (Events{"run m0", "true"}));
  Put("m1", {0, 0, 1});
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Frame(), Events{});
  EXPECT_EQ(watcher->_targetCharacter.Get(), LivePlayer("m0"));
}

TEST_F(AutoTargetingTest, ALostTargetRaisesFalseAloneAndTheNextIsTakenAFrameLater) {
  AddCharacter("m0", CharacterType::playerTeam, {0, 0, 5});
  // In view as well, about 4.1 away and 14 degrees off the axis, so it can take over once m0 is
  // gone.
  AddCharacter("m1", CharacterType::playerTeam, {1, 0, 4});
  AddWatcher();
  Start();
  EXPECT_EQ(Frame(), (Events{"run m0", "true"}));
  Player* m0 = LivePlayer("m0");
  // Start switched this member off; it is switched on again before it is killed.
  m0->SetEnabled(true);
  m0->playerCollider->OnCollideTrap.Invoke();  // dies, and leaves the team
  // The frame that notices the loss does not search again, although m1 is in view; m1 follows on
  // the next frame.
  EXPECT_EQ(Frame(), Events{"false"});
  EXPECT_EQ(watcher->_targetCharacter.Get(), m0);  // kept after the loss
  EXPECT_EQ(Frame(), (Events{"run m1", "true"}));

  Put("m1", {0, 0, 7});  // out of range: lost, nobody else
  EXPECT_EQ(Frame(), Events{"false"});
  EXPECT_EQ(Frame(), Events{});
}

// The watcher skips the team while the box around it is out of reach; the box
// must follow every way a member can come into reach between two frames.
TEST_F(AutoTargetingTest, AMemberComingIntoReachIsSeenHoweverItGotThere) {
  AddCharacter("m", CharacterType::playerTeam, {0, 0, -50});
  AddCharacter("f", CharacterType::none, {0, 0, -50});
  AddWatcher();
  Start();
  Player* recruit = LivePlayer("f");
  // Start freezes only those already in the team, so the free character has to be held still here.
  recruit->SetEnabled(false);
  recruit->playerRB->SetKinematic(true);
  engine::Transform& crew = LiveCrew()->GetTransform();
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* seen;
  } cases[] = {
      {"moved itself",
       [&] {
         Put("m", {0, 0, 3});
       },
       "run m"},
      {"carried by the team manager it stands under",
       [&] {
         // The member stands at -50 beneath the manager, so shifting the manager by 53 brings it
         // to 3 without touching the member's own transform.
         crew.SetPosition({0, 0, 53});
       },
       "run m"},
      {"joined the team where it stands",
       [&] {
         Put("f", {0, 0, 4});
         recruit->JoinToPlayerTeam();
         // Raised by hand in place of a contact with the anchor's zone, so that the listeners
         // learn of the new member.
         Live("Crew/Anchor")->GetComponent<CrowdTrigger>()->OnAddedPlayer.Invoke(recruit);
       },
       "run f"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Frame(), Events{}) << c.what;
    c.change();
    EXPECT_EQ(Frame(), (Events{c.seen, "true"})) << c.what;
    // The manager goes back before the members are placed. The other way round, its move from 53
    // to 0 would carry them 53 units further.
    crew.SetPosition({0, 0, 0});
    Put("m", {0, 0, -50});
    Put("f", {0, 0, -50});
    EXPECT_EQ(Frame(), Events{"false"}) << c.what;
  }
}

TEST_F(AutoTargetingTest, WithoutMembersNothingIsRaisedButInitializeSaysFalse) {
  AddWatcher();
  Start();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Frame(), Events{});
  events.clear();
  // Called directly, it reports at once without a frame, and says "false" even though no target
  // was ever held.
  watcher->Initialize();
  EXPECT_EQ(events, Events{"false"});
}

TEST_F(AutoTargetingTest, DisposeStopsTheScanAndKeepsWhatIsHeld) {
  // Behind the viewer at first, so nothing is held when the scan is stopped.
  AddCharacter("m", CharacterType::playerTeam, {0, 0, -5});
  AddWatcher();
  Start();
  watcher->Dispose();
  Put("m", {0, 0, 3});
  EXPECT_EQ(Frame(), Events{});
  // Enabling the component is enough to resume the scan after Dispose.
  watcher->SetEnabled(true);
  EXPECT_EQ(Frame(), (Events{"run m", "true"}));
  watcher->Dispose();
  Put("m", {0, 0, -5});
  EXPECT_EQ(Frame(), Events{});
  // The member has left the view, but with the scan stopped no loss is noticed and the found flag
  // stays set.
  EXPECT_TRUE(watcher->_isFoundTarget);
}

}  // namespace
