/*
 * Follows a cash pick-up from contact to count: its collider goes off, its trail comes on, it
 * flies to its collector, reports its amount, and is then destroyed. AddMoney builds the pick-up,
 * Hold keeps a character where the test puts it, and Listen records each report together with the
 * level's money at that moment. Listen has to follow StartLevel and come before the first step
 * that could collect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"
#include "level/Money.h"
#include "support/CrowdFixture.h"

namespace {

class MoneyTest : public testing_support::CrowdFixture {
 protected:
  // The handler captures this fixture, so it is removed before the base class takes the level
  // down.
  void TearDown() override {
    Money::OnUpdateCash().Remove(this);
    CrowdFixture::TearDown();
  }
  void AddMoney(const std::string& name, const engine::Vec3& at, int cost) {
    engine::GameObject* pickUp = AddObject(name, at);
    auto* zone = pickUp->AddComponent<engine::SphereCollider>();
    zone->SetTrigger(true);
    zone->SetRadius(0.45f);
    zone->SetCenter({0, 0.45f, 0});
    engine::GameObject* trail = AddObject("Trail", {0, 0.45f, 0}, pickUp);
    // Starts hidden, because being collected is what switches the trail on.
    trail->SetActive(false);
    auto* money = pickUp->AddComponent<Money>();
    money->costPerCash = cost;
    money->collider = zone;
    money->trailEffect = trail;
  }
  // Switches off the Player component alone. The object stays active and can still touch a
  // pick-up.
  void Hold(const std::string& name) { LivePlayer(name)->SetEnabled(false); }
  /// Each cash report with the level's money as the HUD found it.
  struct Report {
    int amount;
    int moneyBefore;
    // Lets a test compare the whole list of reports, order included, in one check.
    bool operator==(const Report&) const = default;
  };
  void Listen() {
    Money::OnUpdateCash().Add(this, [this](int amount) { reports.push_back({amount, gameData->currentMoney}); });
  }
  std::vector<Report> reports;
};

// The characters stand about 0.14 apart inside the same trigger, so both touch it at once. One
// report of 5 with 0 before it shows that the second contact added nothing.
TEST_F(MoneyTest, TwoCharactersInOneStepCollectItOnce) {
  AddCharacter("a", CharacterType::playerTeam, {0, 0, 3});
  AddCharacter("b", CharacterType::playerTeam, {0.1f, 0, 3.1f});
  AddMoney("Cash", {0, 0, 3}, 5);
  StartLevel();
  Hold("a");
  Hold("b");
  Listen();
  const int rigid = engine::Haptics::Count(engine::ImpactKind::Rigid);
  StepSeconds(1);
  EXPECT_EQ(reports, (std::vector<Report>{{5, 0}}));
  EXPECT_EQ(gameData->currentMoney, 5);
  EXPECT_EQ(engine::Haptics::Count(engine::ImpactKind::Rigid), rigid + 1);
}

TEST_F(MoneyTest, APickUpFliesForSixTenthsOfASecondThenCounts) {
  AddCharacter("rich", CharacterType::playerTeam, {-2, 0, 0});
  AddCharacter("poor", CharacterType::none, {2, 0, 0});  // any crowd character collects
  AddMoney("Five", {-2, 0, 4}, 5);
  // A pick-up worth nothing flies and reports like the other one.
  AddMoney("Zero", {2, 0, 4}, 0);
  engine::GameObject* crate = AddObject("Crate", {0, 0.5f, 4});
  crate->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  crate->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  AddMoney("Untouched", {0, 0, 4}, 7);
  StartLevel();
  Hold("rich");
  Hold("poor");
  Listen();
  Step(3);
  engine::Ref<engine::GameObject> five = Live("Five");
  engine::Ref<engine::GameObject> zero = Live("Zero");
  EXPECT_TRUE(Live("Untouched")->GetComponent<Money>()->collider->Enabled());  // a crate is no collector

  // Contact: both pick-ups armed off and on their way to their collectors.
  LivePlayer("rich")->GetTransform().SetPosition({-2, 0, 4});
  LivePlayer("poor")->GetTransform().SetPosition({2, 0, 4});
  Step(2);
  for (const engine::Ref<engine::GameObject>& pickUp : {five, zero}) {
    EXPECT_FALSE(pickUp->GetComponent<Money>()->collider->Enabled());
    EXPECT_TRUE(pickUp->GetComponent<Money>()->trailEffect->ActiveSelf());
  }
  StepSeconds(0.35);
  // On its second hop, onto its own collector.
  const engine::Vec3 at = five->GetTransform().Position();
  // The two collectors are 4 units apart, so being nearer to one shows which of them the pick-up
  // is following.
  EXPECT_LT(glm::distance(at, LivePlayer("rich")->GetTransform().Position()),
            glm::distance(at, LivePlayer("poor")->GetTransform().Position()));
  // Two frames, 0.35 and 0.15 seconds make about 0.53, still short of the 0.6 second flight. The
  // 0.2 that follows brings it to 0.73.
  StepSeconds(0.15);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(five);
  StepSeconds(0.2);
  ASSERT_EQ(reports.size(), 2u);
  int counted = 0;
  for (const Report& report : reports) {
    // Either pick-up may land first. The reports are {5, 0} then {0, 5}, or {0, 0} then {5, 0},
    // and the running sum fits both.
    EXPECT_EQ(report.moneyBefore, counted);  // told before the money changes
    counted += report.amount;
  }
  EXPECT_EQ(counted, 5);  // 5 and 0, in the order they landed
  EXPECT_EQ(gameData->currentMoney, 5);
  Step();
  EXPECT_FALSE(five);
  EXPECT_FALSE(zero);
  EXPECT_TRUE(Live("Untouched"));
}

TEST_F(MoneyTest, ItStillCountsWhenItsCollectorIsGoneMidFlight) {
  AddCharacter("a", CharacterType::playerTeam, {0, 0, 3});
  AddMoney("Cash", {0, 0, 3}, 4);
  StartLevel();
  Hold("a");
  Listen();
  Step(3);
  // Makes sure the pick-up is already in flight, since removing the collector earlier would test
  // something else.
  ASSERT_FALSE(Live("Cash")->GetComponent<Money>()->collider->Enabled());
  engine::DestroyImmediate(&LivePlayer("a")->GetGameObject());
  // Longer than the whole flight, so the count has to come without a collector to land on.
  StepSeconds(0.8);
  EXPECT_EQ(reports, (std::vector<Report>{{4, 0}}));
  EXPECT_FALSE(Live("Cash"));
}

}  // namespace
