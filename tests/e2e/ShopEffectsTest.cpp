// What bought upgrades and looks do to the real game scene, and that nothing
// bought leaves the level as authored.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "crowd/RandomCharacterSkin.h"
#include "e2e/GameSceneFixture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/Shop.h"
#include "shop/ShopCatalog.h"
#include "ui/Screens/Shop/UIShopScreen.h"

namespace {

using Tallow::Game::EGameState;

// Purchases are put in place here by writing preference keys and starting the level again, without
// the shop screen. ShopScreenTest below goes through the screen itself.
class ShopEffectsTest : public testing_support::GameSceneFixture {
 protected:
  /// The head part a character shows, by its index in its skin list; -1 for none or several.
  static int HeadShown(const Player& player) {
    // The skin component is used unchecked, so each character passed in must have one.
    const auto* skin = player.GetComponent<RandomCharacterSkin>();
    int shown = -1;
    for (size_t i = 0; i < skin->headSkin.size(); ++i) {
      if (!skin->headSkin[i]->ActiveSelf()) continue;
      // A second active head gives -1, so a character showing the picked head on top of another
      // does not pass.
      if (shown != -1) return -1;
      shown = static_cast<int>(i);
    }
    return shown;
  }
  const ShopCatalog::Upgrade& Upgrade(UpgradeId id) { return ShopCatalog::Shipped().Get(id); }
};

TEST_F(ShopEffectsTest, BiggerStartAddsMembersBesideTheAuthoredTeamUpToItsCap) {
  StartAtLevel(1);
  const size_t authored = TheCrew()->currentPlayers.size();
  const int characters = Data()->maxPlayersOnLevel;
  const int cap = Upgrade(UpgradeId::BiggerStart).Cap();
  // The second value lies past the cap. If the cap were 4, a stored 9 would have to count as 4.
  for (int stored : {2, cap + 5}) {
    SCOPED_TRACE(stored);
    engine::Prefs::SetInt("Upgrade.BiggerStart", stored);
    StartAtLevel(1);
    // The store holds levels, not members. With 2 stored, a cap of at least 2 and one member per
    // level, the team grows by 2.
    const int extra = std::min(stored, cap) * Upgrade(UpgradeId::BiggerStart).perLevel;
    ASSERT_EQ(TheCrew()->currentPlayers.size(), authored + static_cast<size_t>(extra));
    EXPECT_EQ(Data()->maxPlayersOnLevel, characters + extra) << "the HUD counts them among the level's characters";
    const engine::Vec3 anchor = TheCrew()->currentPlayers.front()->moveCrowd->Position();
    for (const auto& member : TheCrew()->currentPlayers) {
      EXPECT_LT(glm::distance(member->GetTransform().Position(), anchor), 3.0f) << "in the start area";
    }
  }
  // Plays on from the last start of the loop, the one at the cap, to show that the enlarged team
  // can still win.
  ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; }));
  EXPECT_GE(TheCrew()->currentPlayers.size(), authored + static_cast<size_t>(cap));
}

TEST_F(ShopEffectsTest, IncomeRaisesTheMoneyAWinBanks) {
  // Level 0 is the control: the share is 0 and the win banks just what was collected.
  for (int level : {0, 2}) {
    SCOPED_TRACE(level);
    // Money starts at 100, so a win that replaced the balance instead of adding to it would be
    // noticed.
    engine::Prefs::SetInts({{"Money", 100}, {"Upgrade.Income", level}});
    StartAtLevel(1);
    ASSERT_TRUE(PlayUntil([&] { return State() == EGameState::GAME_RESULT_WIN; }));
    // Read at the win, because the scene load awaited below brings in new level data.
    const int collected = Data()->currentMoney;
    ASSERT_GT(collected, 0);
    const int loads = SceneLoads();
    ASSERT_TRUE(PlayUntil([&] { return SceneLoads() > loads; }, 20));
    const int share = level * Upgrade(UpgradeId::Income).perLevel;
    // Whole-number arithmetic, rounded down: with a share of 20, 7 collected would bank 7 * 120 /
    // 100 = 8.
    EXPECT_EQ(engine::PreferenceStore(DataDir() / "prefs.json").GetInt("Money"), 100 + collected * (100 + share) / 100);
  }
}

TEST_F(ShopEffectsTest, SturdyMembersAndRecruitsStartWithMoreHealth) {
  StartAtLevel(1);
  // The base comes from a start without the upgrade, so the test holds whatever health the level
  // authors give.
  const int authoredHealth = TheCrew()->currentPlayers.front()->characterHealth->currentHealth;
  engine::Prefs::SetInt("Upgrade.Sturdy", 2);
  StartAtLevel(1);
  Step();  // the team is equipped before its first frame
  const int sturdy = authoredHealth + 2 * Upgrade(UpgradeId::Sturdy).perLevel;
  for (const auto& member : TheCrew()->currentPlayers) EXPECT_EQ(member->characterHealth->currentHealth, sturdy);
  const size_t before = TheCrew()->currentPlayers.size();
  ASSERT_TRUE(PlayUntil([&] { return TheCrew()->currentPlayers.size() > before; }));
  // The newest member is looked for at the back of the team list.
  EXPECT_EQ(TheCrew()->currentPlayers.back()->characterHealth->currentHealth, sturdy) << "a recruit, once it joins";
}

TEST_F(ShopEffectsTest, ThePickedLookIsWornByTheTeamAndByRecruitsOnceTheyJoin) {
  // 0b100 has only bit 2 set, which matches the picked head, number 2.
  engine::Prefs::SetInts({{"Look.HeadsUnlocked", 0b100}, {"Look.Head", 2}});
  StartAtLevel(1);
  Step();
  for (const auto& member : TheCrew()->currentPlayers) EXPECT_EQ(HeadShown(*member), 2);
  // Free characters keep their random heads until they join.
  std::vector<engine::Ref<Player>> free;
  // A set keeps each head number once, so more than one entry means the free characters do not all
  // look alike.
  std::set<int> freeHeads;
  for (const auto& player : TheCrew()->players) {
    if (player->_characterType == CharacterType::none) {
      free.push_back(player);
      freeHeads.insert(HeadShown(*player));
    }
  }
  ASSERT_GE(free.size(), 3u);
  EXPECT_GT(freeHeads.size(), 1u) << "random, not the picked one";
  const size_t before = TheCrew()->currentPlayers.size();
  // Waits for at least two recruits, so the check after it covers more than the first one to join.
  ASSERT_TRUE(PlayUntil([&] { return TheCrew()->currentPlayers.size() > before + 1; }));
  for (const auto& member : TheCrew()->currentPlayers) EXPECT_EQ(HeadShown(*member), 2);
}

class ShopScreenTest : public ShopEffectsTest {
 protected:
  Tallow::UI::Screens::Game::Shop::UIShopScreen* Screen() {
    return World().FindObjectOfType<Tallow::UI::Screens::Game::Shop::UIShopScreen>();
  }
  // An item's name is also its node under Content: "Income" leads to Content/Income/Buy. A missing
  // button gives null, which callers that go on to read its component do not check.
  engine::GameObject* Buy(const char* item) {
    engine::Transform* button =
        World().Find("ShopScreen")->GetTransform().Find(std::string("Content/") + item + "/Buy");
    return button ? &button->GetGameObject() : nullptr;
  }
  // A missing label gives a text that names its path, so the failed comparison says which one was
  // not found.
  std::string Label(const char* path) {
    engine::Transform* label = World().Find("ShopScreen")->GetTransform().Find(std::string("Content/") + path);
    return label ? label->GetGameObject().GetComponent<engine::Text>()->GetText()
                 : "<no label " + std::string(path) + ">";
  }
  void OpenShop() {
    StepSeconds(1.6);  // the menu has faded in
    TapButton("ShopButton");
    ASSERT_TRUE(WaitUntil([&] { return Screen()->ScreenState() == Tallow::UI::Screens::EScreenState::OPEN; }, 2));
  }
};

TEST_F(ShopScreenTest, BuyingFromTheMenuShowsAtOnceAndTheLevelStartsAgainWithIt) {
  const int price = Shop::NextPrice(UpgradeId::BiggerStart);
  // Index 1 is the look bought below as HeadTuft, and the number HeadShown must give for the whole
  // team at the end.
  const int head = ShopCatalog::Shipped().Looks(LookSlot::Head).at(1).price;
  // Just enough for one level of BiggerStart and the head, with 5 to spare, so the balance can be
  // followed through both purchases.
  engine::Prefs::SetInt("Money", price + head + 5);
  StartAtLevel(2);
  const size_t team = TheCrew()->currentPlayers.size();
  OpenShop();
  EXPECT_EQ(Label("Money/Value"), std::to_string(price + head + 5));
  EXPECT_EQ(Label("BiggerStart/Buy/Face/Label"), std::to_string(price));
  EXPECT_EQ(Label("BiggerStart/State"), "Level 0 of " + std::to_string(Upgrade(UpgradeId::BiggerStart).Cap()));

  TapButton(Buy("BiggerStart"));
  EXPECT_EQ(Label("Money/Value"), std::to_string(head + 5));
  EXPECT_EQ(Label("BiggerStart/State"), "Level 1 of " + std::to_string(Upgrade(UpgradeId::BiggerStart).Cap()));
  EXPECT_EQ(Label("BiggerStart/Buy/Face/Label"), std::to_string(Shop::NextPrice(UpgradeId::BiggerStart)));
  EXPECT_FALSE(Buy("Income")->GetComponent<engine::Button>()->Interactable()) << "too dear now";
  // Tapped although it is disabled: the upgrade's level must stay at 0.
  TapButton(Buy("Income"));
  EXPECT_EQ(Shop::Level(UpgradeId::Income), 0);

  TapButton(Buy("HeadTuft"));
  EXPECT_EQ(Label("HeadTuft/State"), "Worn");
  EXPECT_EQ(Label("Money/Value"), "5");
  // The balance must be in the file while the shop is still open, not only after leaving it.
  EXPECT_EQ(engine::PreferenceStore(DataDir() / "prefs.json").GetInt("Money"), 5);

  // Counted before the tap, so that the load it causes is not missed.
  const int loads = SceneLoads();
  TapButton("BackButton");
  ASSERT_TRUE(WaitUntil([&] { return SceneLoads() > loads; }, 2)) << "the level starts again with the purchase";
  Step(2);
  EXPECT_EQ(State(), EGameState::MAIN_MENU);
  EXPECT_EQ(GameData::Level, 2);
  // The new scene takes its money from the store, so the 5 left over must show up here.
  EXPECT_EQ(Data()->totalMoney, 5);
  EXPECT_EQ(TheCrew()->currentPlayers.size(), team + 1);
  for (const auto& member : TheCrew()->currentPlayers) EXPECT_EQ(HeadShown(*member), 1);
}

TEST_F(ShopScreenTest, BackWithoutBuyingReturnsToTheMenuAndStartPlays) {
  engine::Prefs::SetInt("Money", 3);
  StartAtLevel(1);
  OpenShop();
  EXPECT_FALSE(Buy("Sturdy")->GetComponent<engine::Button>()->Interactable());
  // Taps where the menu's Start lies while the shop is open; the state must not change. The same
  // tap after Back starts play, which shows that the button itself works.
  TapButton("StartButton");
  EXPECT_EQ(State(), EGameState::MAIN_MENU) << "the shop covers the menu's buttons";
  const int loads = SceneLoads();
  TapButton("BackButton");
  ASSERT_TRUE(WaitUntil([&] { return Screen()->ScreenState() == Tallow::UI::Screens::EScreenState::CLOSE; }, 2));
  EXPECT_EQ(SceneLoads(), loads) << "nothing changed, nothing reloads";
  TapButton("StartButton");
  EXPECT_EQ(State(), EGameState::GAME_ACTIVE);
}

}  // namespace
