/*
 * Checks traps that are switched by a button, by their own timed cycle, or both, and the button
 * that does the switching. AddButton has to run before AddTrap when the two are to be linked. On
 * reads the animator's flag, which is what the tests take as the state of a trap. Put holds a
 * character on a button, and the following steps let the trigger fire.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "level/PushButton.h"
#include "level/Trap.h"
#include "support/CrowdFixture.h"

namespace {

class TrapTest : public testing_support::CrowdFixture {
 protected:
  engine::GameObject* AddButton(const std::string& name, const engine::Vec3& at) {
    engine::GameObject* button = AddObject(name, at);
    auto* plate = button->AddComponent<engine::BoxCollider>();
    plate->SetTrigger(true);
    plate->SetSize({1, 0.2f, 1});
    plate->SetCenter({0, 0.1f, 0});
    auto* push = button->AddComponent<PushButton>();
    // The push hides the objects in this list, so the cover shows whether it happened.
    push->disabledObjects.emplace_back(AddObject("Cover", {0, 0.2f, 0}, button));
    return button;
  }
  // Pass a null button for a trap that nothing pushes. Otherwise the button must already carry its
  // PushButton.
  engine::GameObject* AddTrap(const std::string& name, TrapMode mode, bool stateAfterPush, engine::GameObject* button) {
    engine::GameObject* trap = AddObject(name, {0, 0, 20});
    AddObject("hazard", {0, -0.6f, 0}, trap);
    auto* animator = trap->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Load("anim/trap_spikes.json"));
    auto* hazard = trap->AddComponent<Trap>();
    hazard->trapAnimator = animator;
    hazard->trapMode = mode;
    hazard->stateAfterPush = stateAfterPush;
    // The two times differ, so the on and off parts of the cycle have different lengths and cannot
    // be mistaken for each other.
    hazard->activeTime = 0.5f;
    hazard->disableTime = 0.7f;
    if (button) hazard->pushButton = button->GetComponent<PushButton>();
    return trap;
  }
  bool On(const std::string& trap) { return Live(trap)->GetComponent<engine::Animator>()->GetBool("On"); }
  // The Player is disabled and its body made kinematic before the move, so neither its own script
  // nor physics takes it off the spot.
  void Put(const std::string& name, const engine::Vec3& at) {
    Player* member = LivePlayer(name);
    member->SetEnabled(false);
    member->playerRB->SetKinematic(true);
    member->GetTransform().SetPosition(at);
  }
};

TEST_F(TrapTest, TheButtonSetsEveryLinkedTrapToItsStateAfterPush) {
  AddCharacter("presser", CharacterType::playerTeam, {-3, 0, 0});
  engine::GameObject* button = AddButton("Button", {0, 0, 3});
  // In each case the state before the push is the opposite of stateAfterPush, so a trap that
  // ignored the button would fail.
  struct Case {
    const char* trap;
    TrapMode mode;
    bool stateAfterPush;
    bool before;
  } cases[] = {
      {"ButtonOff", TrapMode::pushButton, false, true},  // starts on, the button switches it off
      {"ButtonOn", TrapMode::pushButton, true, false},
      {"Constant", TrapMode::constant, false, true},
      {"Automatic", TrapMode::automatic, false, true},  // its cycle starts on; the button still acts
  };
  for (const Case& c : cases) AddTrap(c.trap, c.mode, c.stateAfterPush, button);
  StartLevel();
  Step();
  for (const Case& c : cases) EXPECT_EQ(On(c.trap), c.before) << c.trap;
  Put("presser", {0, 0, 3});
  // Two frames are far less than the 0.8 seconds after which the automatic trap goes off by
  // itself, so the change has to come from the button.
  Step(2);
  for (const Case& c : cases) EXPECT_EQ(On(c.trap), c.stateAfterPush) << c.trap;
}

TEST_F(TrapTest, AButtonWorksOnceAndOnlyForCrowdCharacters) {
  AddCharacter("first", CharacterType::playerTeam, {-3, 0, 0});
  AddCharacter("second", CharacterType::playerTeam, {3, 0, 0});
  AddButton("Button", {0, 0, 3});
  engine::GameObject* crate = AddObject("Crate", {-3, 0.5f, 3});
  crate->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  crate->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  StartLevel();
  Step();
  auto* button = Live("Button")->GetComponent<PushButton>();
  int pushes = 0;
  button->OnPushedButton.Add(this, [&] { ++pushes; });
  const int light = engine::Haptics::Count(engine::ImpactKind::Light);

  // At this height the crate spans y 0.05 to 0.55 and overlaps the plate, which reaches up to 0.2.
  // The contact is real, and the button still stays active.
  Live("Crate")->GetTransform().SetPosition({0, 0.3f, 3});
  Step(2);
  EXPECT_TRUE(button->isActive);
  Put("first", {0, 0, 3});
  Step(2);
  EXPECT_FALSE(button->isActive);
  EXPECT_FALSE(Live("Button/Cover")->ActiveSelf());
  // The second character arrives after the button is spent, so the push and haptic counts must
  // stay at one.
  Put("second", {0.2f, 0, 3});
  Step(2);
  EXPECT_EQ(pushes, 1);
  EXPECT_EQ(engine::Haptics::Count(engine::ImpactKind::Light), light + 1);
}

TEST_F(TrapTest, TheAutomaticCycleRunsOnLevelTimeAndStopsWhileItStandsStill) {
  AddTrap("Spikes", TrapMode::automatic, false, nullptr);
  StartLevel();
  // On at once; off after the off clip (0.3 s) and activeTime (0.5 s); on again
  // after the on clip (0.2 s) and disableTime (0.7 s): a 1.7 s cycle.
  struct Sample {
    double at;
    // From these times the switches fall near 0.8 off, 1.7 on and 2.5 off, and the samples keep
    // about a tenth of a second clear of them.
    bool on;
  } samples[] = {{0.1, true}, {0.7, true}, {0.9, false}, {1.6, false}, {1.85, true}, {2.4, true}, {2.7, false}};
  double now = 0;
  for (const Sample& s : samples) {
    // Sample times count from the start of the level, so each step covers just the gap since the
    // last one.
    StepSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(On("Spikes"), s.on) << s.at;
  }
  // The level's time stops (a pause): the spikes stay down however long it lasts, then go on.
  engine::Time::SetTimeScale(0);
  // Five seconds would span almost three cycles, so a trap running on real time would have
  // switched several times.
  StepSeconds(5);
  EXPECT_FALSE(On("Spikes"));
  engine::Time::SetTimeScale(1);
  StepSeconds(1);  // 3.7 s of level time: on again from 3.55, a cycle after 1.85
  EXPECT_TRUE(On("Spikes"));
  // The trap itself stays and its cycle keeps running. The two seconds that follow exceed one
  // cycle of 1.7, so at least one switch falls due with no animator to receive it.
  engine::DestroyImmediate(Live("Spikes")->GetComponent<engine::Animator>());
  StepSeconds(2);  // the cycle ends quietly without its animator
}

}  // namespace
