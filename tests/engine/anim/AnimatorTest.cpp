#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/jobs/JobSystem.h"
#include "support/WorldFixture.h"

namespace {

using engine::Animator;
using engine::AnimatorController;

// Punch loops 0.6 s with a blow at 0.3; Wave plays once with events at both
// ends; Off/On follow the bool; Go is a trigger only Idle listens to.
const char* kController = R"({
  "parameters": [ {"name": "Go", "type": "trigger"}, {"name": "Hit", "type": "trigger"},
                  {"name": "On", "type": "bool"} ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1, "interpolation": "linear",
      "tracks": [{"bone": "body/arm", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [90, 0, 0]]]}]}},
    {"name": "Punch", "clip": {"length": 0.6, "events": [{"time": 0.3, "function": "HitEnemy"}]}},
    {"name": "Wave", "loop": false, "speed": 2,
     "clip": {"length": 1, "events": [{"time": 0, "function": "WaveStart"}, {"time": 1, "function": "WaveEnd"}]}},
    {"name": "Off", "loop": false, "clip": {"length": 0.5}},
    {"name": "On", "loop": false, "clip": {"length": 0.25}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Punch", "conditions": [{"parameter": "Go"}]},
    {"from": "*", "to": "Punch", "conditions": [{"parameter": "Hit"}], "canTransitionToSelf": false},
    {"from": "Idle", "to": "On", "conditions": [{"parameter": "On", "equals": true}]},
    {"from": "Off", "to": "On", "conditions": [{"parameter": "On", "equals": true}]},
    {"from": "On", "to": "Off", "conditions": [{"parameter": "On", "equals": false}]},
    {"from": "Wave", "to": "Idle", "exitTime": 1}
  ]
})";

/// Records the animation events it is offered, with the game time of the frame.
class Receiver : public engine::Behaviour {
 public:
  std::vector<std::pair<std::string, double>> calls;
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& call : calls) n += call.first == name;
    return n;
  }
  bool HandleMessage(std::string_view method) override {
    calls.emplace_back(std::string(method), engine::Time::GameTime());
    return true;
  }
};

class AnimatorTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    engine::GameObject* object = Create("character");
    arm = &Create("arm", &Create("body", &object->GetTransform())->GetTransform())->GetTransform();
    receiver = object->AddComponent<Receiver>();
    animator = object->AddComponent<Animator>();
    animator->SetController(AnimatorController::Parse(kController, "test.json"));
  }
  Animator* animator = nullptr;
  Receiver* receiver = nullptr;
  engine::Transform* arm = nullptr;
};

TEST_F(AnimatorTest, PlayAndParametersTakeEffectAtTheNextAnimationStep) {
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  animator->Play("Punch");
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Punch");

  animator->Play("Off");
  Step();
  animator->SetBool("On", true);
  EXPECT_TRUE(animator->GetBool("On"));
  EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.5f);  // read right after setting: still Off
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "On");
  EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.25f);
  animator->SetBool("On", false);
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Off");
  Step(5);
  EXPECT_EQ(animator->CurrentStateName(), "Off");  // a bool stays as set; no ping-pong
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
  animator->Play("Off");
  animator->SetTrigger("Go");  // only Idle listens to Go
  Step(10);
  EXPECT_EQ(animator->CurrentStateName(), "Off");
  animator->Play("Idle");
  Step();  // Idle is entered, then Go is seen on the next step
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Punch");
  animator->Play("Idle");
  Step(3);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");  // consumed: no second transition

  animator->SetTrigger("Go");
  animator->ResetTrigger("Go");
  Step(3);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");

  // An any-state trigger that may not restart its own destination waits there.
  animator->Play("Punch");
  Step();
  animator->SetTrigger("Hit");
  Step(3);
  animator->Play("Off");
  Step();
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Punch");
}

TEST_F(AnimatorTest, ExitTimeAndOneShotStates) {
  animator->Play("Wave");
  Step(1, 0.1);
  EXPECT_EQ(animator->CurrentStateName(), "Wave");
  EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.5f);  // clip length at the state's own speed
  EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-5f);
  Step(4, 0.1);
  EXPECT_EQ(animator->CurrentStateName(), "Wave");
  Step(1, 0.1);  // normalized time 1 was reached: the next step leaves
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(receiver->Count("WaveStart"), 1);
  EXPECT_EQ(receiver->Count("WaveEnd"), 1);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheRightTimeScaledBySpeed) {
  struct Case {
    float speed;
    double dt;
    double seconds;
    int blows;
    double firstAt;  // game time of the frame of the first blow
  } cases[] = {
      {1.0f, 1.0 / 60, 3.0, 5, 0.3},    // 0.3, 0.9, 1.5, 2.1, 2.7
      {2.0f, 1.0 / 60, 3.0, 10, 0.15},  // twice as often
      {0.5f, 0.1, 3.0, 2, 0.6},
      {3.0f, 1.0 / 3, 3.0, 15, 1.0 / 3},  // each step crosses the loop point; none is lost or doubled
      {0.0f, 1.0 / 60, 2.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " dt " << c.dt);
    receiver->calls.clear();
    animator->Play("Punch", 0);
    animator->SetSpeed(c.speed);
    const double start = World().Clock().time;
    StepSeconds(c.seconds, c.dt);
    EXPECT_EQ(receiver->Count("HitEnemy"), c.blows);
    if (c.blows > 0) {
      ASSERT_FALSE(receiver->calls.empty());
      // Fired in the first frame whose step reaches the event time.
      EXPECT_NEAR(receiver->calls.front().second - start, c.firstAt, c.dt + 1e-6);
      EXPECT_GE(receiver->calls.front().second - start + 1e-6, c.firstAt);
    }
  }
}

TEST_F(AnimatorTest, SpeedZeroFreezesPoseAndEventsAndDisablingStopsTheStep) {
  Step(30);  // half-way through Idle: the arm is at 45 degrees
  EXPECT_NEAR(engine::EulerAngles(arm->LocalRotation()).x, 45.0f, 0.5f);
  animator->SetSpeed(0);
  Step(30);
  EXPECT_NEAR(engine::EulerAngles(arm->LocalRotation()).x, 45.0f, 0.5f);
  animator->SetSpeed(1);
  animator->SetEnabled(false);
  Step(30);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.02f);
  animator->SetEnabled(true);
  Step(15);
  EXPECT_NEAR(engine::EulerAngles(arm->LocalRotation()).x, 67.5f, 0.5f);

  animator->Play("Punch", 0.4f);  // the blow is 0.06 s away
  animator->SetSpeed(0);
  Step(60);
  EXPECT_EQ(receiver->Count("HitEnemy"), 0);
  animator->SetSpeed(1);
  Step(4);
  EXPECT_EQ(receiver->Count("HitEnemy"), 1);
}

TEST_F(AnimatorTest, AnimatorsOnOneClipPoseByTheirOwnTime) {
  // A crowd shares each step's poses; one member ahead of the others keeps its own.
  const AnimatorController controller = animator->Controller();
  std::vector<engine::Transform*> arms;
  std::vector<Animator*> animators;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* object = Create("member");
    arms.push_back(&Create("arm", &Create("body", &object->GetTransform())->GetTransform())->GetTransform());
    animators.push_back(object->AddComponent<Animator>());
    animators.back()->SetController(controller);
  }
  animators[1]->Play("Idle", 0.5f);
  Step(15);  // 0.25 s: the others at a quarter of Idle, the one ahead at three quarters
  const float expected[] = {22.5f, 67.5f, 22.5f};
  for (size_t i = 0; i < arms.size(); ++i) {
    EXPECT_NEAR(engine::EulerAngles(arms[i]->LocalRotation()).x, expected[i], 0.5f) << "member " << i;
  }
  EXPECT_EQ(arms[0]->LocalRotation(), arms[2]->LocalRotation()) << "one clip time, one pose";
  EXPECT_EQ(arms[0]->LocalRotation(), arm->LocalRotation());
}

TEST_F(AnimatorTest, PlayingTheCurrentStateKeepsItGoing) {
  animator->Play("Punch");
  Step(12);  // 0.2 s in
  animator->Play("Punch");
  Step(12);
  EXPECT_EQ(receiver->Count("HitEnemy"), 1);
  animator->Play("Punch", 0);  // an explicit time restarts it
  Step(12);
  EXPECT_EQ(receiver->Count("HitEnemy"), 1);
  EXPECT_NEAR(animator->NormalizedTime(), 0.2f / 0.6f, 0.02f);
}

TEST_F(AnimatorTest, UnknownNamesAreReportedAndIgnored) {
  animator->Play("Nope");
  animator->SetTrigger("On");  // a bool, not a trigger
  animator->SetBool("Missing", true);
  EXPECT_FALSE(animator->GetBool("Missing"));
  Step();
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_FALSE(animator->HasState("Nope"));
  EXPECT_TRUE(animator->HasState("Wave"));
}

}  // namespace

TEST_F(AnimatorTest, AnimatorsPosingOneBoneKeepTheirOrderWhileOthersPoseSideBySide) {
  // Two animators on one character pose its arm: the first ends a chunk of the
  // job system, the second starts the next, so side by side the first would
  // often write last. The crowd around them poses side by side.
  engine::JobSystem::SetSharedThreads(8);
  const AnimatorController controller = animator->Controller();
  std::vector<engine::Transform*> arms;
  const auto member = [&] {
    engine::GameObject* object = Create("member");
    arms.push_back(&Create("arm", &Create("body", &object->GetTransform())->GetTransform())->GetTransform());
    object->AddComponent<Animator>()->SetController(controller);
  };
  for (int i = 0; i < 30; ++i) member();
  engine::GameObject* character = Create("two animators");
  engine::Transform* shared =
      &Create("arm", &Create("body", &character->GetTransform())->GetTransform())->GetTransform();
  character->AddComponent<Animator>()->SetController(controller);
  character->AddComponent<Animator>()->SetController(AnimatorController::Parse(
      R"({"defaultState": "Hold", "states": [{"name": "Hold", "clip":
          {"length": 1, "tracks": [{"bone": "body/arm", "property": "rotation", "keys": [[0, [0, 0, 45]]]}]}}]})",
      "hold.json"));
  for (int i = 0; i < 30; ++i) member();
  for (int frame = 0; frame < 45; ++frame) {  // three quarters of Idle
    Step();
    ASSERT_NEAR(engine::EulerAngles(shared->LocalRotation()).z, 45.0f, 0.01f) << "frame " << frame;
    ASSERT_NEAR(engine::EulerAngles(shared->LocalRotation()).x, 0.0f, 0.01f) << "frame " << frame;
    for (engine::Transform* other : arms) ASSERT_EQ(other->LocalRotation(), arm->LocalRotation());
  }
  EXPECT_NEAR(engine::EulerAngles(arm->LocalRotation()).x, 67.5f, 0.5f);  // the crowd posed
  engine::JobSystem::SetSharedThreads(engine::JobSystem::DefaultThreads());
}
