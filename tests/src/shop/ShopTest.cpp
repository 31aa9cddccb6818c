/*
 * Buys upgrades and looks, stores odd values and parses spoiled catalogs, checking each result in
 * memory and often in the preference file as well. The shop is reached through static calls whose
 * state lives in the preferences and the game data, so a test sets money or stored values first,
 * then acts, then reads back. Prices, caps and effects are taken from the shipped catalog instead
 * of being written out, so retuning it leaves the tests valid while it has enough levels and
 * looks. The warning test manages its own world, because it has to end one and start another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Assets.h"
#include "game/GameData.h"
#include "shop/Shop.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopEffects.h"
#include "support/WorldFixture.h"

namespace {

class ShopTest : public testing_support::WorldFixture {
 protected:
  /// Banked money as the game has it after a scene load.
  void Bank(int money) {
    // The stored and the running total are set together, so the two agree when the shop is asked
    // for its money.
    engine::Prefs::SetInt("Money", money);
    GameData::Instance()->totalMoney = money;
  }
  // Parses the file afresh on each call, so it shows what was written out and not what is held in
  // memory. A missing or malformed file throws and fails the test.
  nlohmann::json OnDisk() {
    std::ifstream in(DataDir() / "prefs.json");
    return nlohmann::json::parse(in);
  }
  const ShopCatalog& Catalog() { return ShopCatalog::Shipped(); }
};

TEST_F(ShopTest, BuyingTakesTheRisingPriceUntilTheCapAndStoresMoneyAndLevelTogether) {
  for (UpgradeId id : kUpgrades) {
    SCOPED_TRACE(ShopCatalog::Key(id));
    const ShopCatalog::Upgrade& upgrade = Catalog().Get(id);
    // With a single level the comparison of rising prices below would not run at all.
    ASSERT_GE(upgrade.Cap(), 2);
    // Has to cover all levels of one upgrade, and is banked anew for each, so what the previous
    // one cost does not matter.
    Bank(1000000);
    int money = Shop::Money();
    EXPECT_EQ(Shop::Level(id), 0);
    EXPECT_EQ(Shop::Effect(id), 0);
    for (int level = 1; level <= upgrade.Cap(); ++level) {
      const int price = Shop::NextPrice(id);
      // Level 1 costs prices[0], so the level about to be bought is one ahead of its index.
      EXPECT_EQ(price, upgrade.prices[static_cast<size_t>(level - 1)]);
      if (level > 1) {
        EXPECT_GT(price, upgrade.prices[static_cast<size_t>(level - 2)]) << "prices rise";
      }
      ASSERT_TRUE(Shop::Buy(id));
      money -= price;
      EXPECT_EQ(Shop::Money(), money);
      EXPECT_EQ(Shop::Level(id), level);
      // The effect is a plain multiple: at 20 a level, level 3 gives 60.
      EXPECT_EQ(Shop::Effect(id), level * upgrade.perLevel);
      // Read after each purchase, so a store that saved the money but not the level, or the
      // reverse, is caught at that level.
      const nlohmann::json stored = OnDisk();
      EXPECT_EQ(stored["Money"], money);
      EXPECT_EQ(stored[std::string("Upgrade.") + ShopCatalog::Key(id)], level);
    }
    // Zero means there is nothing left to buy, not that the next level is free.
    EXPECT_EQ(Shop::NextPrice(id), 0);
    EXPECT_FALSE(Shop::Buy(id)) << "nothing beyond the cap";
    EXPECT_EQ(Shop::Money(), money);
  }
}

TEST_F(ShopTest, OneCoinShortBuysNothingAndExactlyEnoughBuys) {
  struct Case {
    const char* what;
    // Worked out while the table is built, before anything is bought. That holds for the whole run
    // because each case buys a different thing; the two functions below run only when the loop
    // reaches them.
    int price;
    std::function<bool()> buy;
    std::function<bool()> bought;
  } cases[] = {
      {"Income", Shop::NextPrice(UpgradeId::Income), [] { return Shop::Buy(UpgradeId::Income); },
       [] { return Shop::Level(UpgradeId::Income) == 1; }},
      {"Bigger start", Shop::NextPrice(UpgradeId::BiggerStart), [] { return Shop::Buy(UpgradeId::BiggerStart); },
       [] { return Shop::Level(UpgradeId::BiggerStart) == 1; }},
      {"a back", Catalog().Looks(LookSlot::Back).at(1).price, [] { return Shop::BuyLook(LookSlot::Back, 1); },
       [] { return Shop::Unlocked(LookSlot::Back, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A price of 0 would mean a reached cap, and one coin short of it would be a negative balance.
    ASSERT_GT(c.price, 0);
    Bank(c.price - 1);
    // The whole file is compared, so a refused purchase may not leave a trace under any key. With
    // a price of 10, 9 coins buy nothing and stay 9, then 10 buy it and leave 0.
    const nlohmann::json before = OnDisk();
    EXPECT_FALSE(c.buy());
    EXPECT_FALSE(c.bought());
    EXPECT_EQ(Shop::Money(), c.price - 1);
    EXPECT_EQ(OnDisk(), before);
    Bank(c.price);
    EXPECT_TRUE(c.buy());
    EXPECT_TRUE(c.bought());
    EXPECT_EQ(Shop::Money(), 0);
    EXPECT_EQ(OnDisk()["Money"], 0);
  }
}

// The effects belong to the world whose scene holds the shop: another world
// (a test's, a tool's) banks a win as collected whatever the store says.
TEST_F(ShopTest, IncomeRaisesAWinOnlyInAWorldWithTheShop) {
  engine::Prefs::SetInt("Upgrade.Income", 1);
  GameData* data = GameData::Instance();
  // Starts from an empty total each time, so the returned figure is what this one win added.
  const auto win = [&] {
    data->totalMoney = 0;
    data->currentMoney = 200;
    data->SaveMoneyToPrefs(1);
    return data->totalMoney;
  };
  // The level is already stored, but without the component in the world it has no effect.
  EXPECT_EQ(win(), 200);
  Create("ShopEffects")->AddComponent<ShopEffects>();
  // Whole percent, multiplied before dividing so that the integer division loses as little as
  // possible: at 20 a level, 200 becomes 200 * 120 / 100 = 240.
  EXPECT_EQ(win(), 200 * (100 + Catalog().Get(UpgradeId::Income).perLevel) / 100);
}

TEST_F(ShopTest, LooksAreUnlockedWithMoneyThenPickedFreely) {
  const auto& heads = Catalog().Looks(LookSlot::Head);
  ASSERT_GE(heads.size(), 2u);
  // Exactly enough for both heads, so any charge too many leaves the second purchase short.
  Bank(heads[0].price + heads[1].price);
  EXPECT_EQ(Shop::Picked(LookSlot::Head), -1) << "random until something is picked";
  EXPECT_FALSE(Shop::PickLook(LookSlot::Head, 1)) << "not unlocked";
  ASSERT_TRUE(Shop::BuyLook(LookSlot::Head, 1));
  EXPECT_EQ(Shop::Picked(LookSlot::Head), 1) << "a bought look is worn";
  EXPECT_EQ(OnDisk()["Money"], heads[0].price);
  EXPECT_FALSE(Shop::BuyLook(LookSlot::Head, 1)) << "bought once";
  ASSERT_TRUE(Shop::BuyLook(LookSlot::Head, 0));
  EXPECT_EQ(Shop::Money(), 0);
  // Buying head 0 has just put it on, so this is a real change back, and it costs nothing.
  EXPECT_TRUE(Shop::PickLook(LookSlot::Head, 1));
  EXPECT_EQ(Shop::Picked(LookSlot::Head), 1);
  // -1 goes back to random and needs no unlocking.
  EXPECT_TRUE(Shop::PickLook(LookSlot::Head, -1));
  EXPECT_EQ(Shop::Picked(LookSlot::Head), -1);
  // The slots are separate: buying and picking heads leaves the backs untouched.
  EXPECT_EQ(Shop::Picked(LookSlot::Back), -1);
  EXPECT_FALSE(Shop::Unlocked(LookSlot::Back, 0));
}

TEST_F(ShopTest, StoredValuesOutOfRangeAreReadSoundly) {
  const int cap = Catalog().Get(UpgradeId::BiggerStart).Cap();
  struct Case {
    const char* key;
    int64_t stored;
    int bigger, income, head;  // what is read back
  } cases[] = {
      {"Upgrade.BiggerStart", 99, cap, 0, -1},
      {"Upgrade.BiggerStart", -3, 0, 0, -1},
      {"Upgrade.Income", 1, 0, 1, -1},
      {"Look.Head", 2, 0, 0, -1},            // picked but never unlocked
      {"Look.HeadsUnlocked", -1, 0, 0, -1},  // every bit: only the looks there are
      {"Look.Head", 70, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the store loads it. It holds just this one key, which is why the other values read
    // back as their defaults.
    std::ofstream(DataDir() / "prefs.json") << nlohmann::json({{c.key, c.stored}}).dump();
    engine::PreferenceStore::UseFile(DataDir() / "prefs.json");
    EXPECT_EQ(Shop::Level(UpgradeId::BiggerStart), c.bigger);
    EXPECT_EQ(Shop::Level(UpgradeId::Income), c.income);
    EXPECT_EQ(Shop::Picked(LookSlot::Head), c.head);
  }
  // Unlocked looks are bits, one per index, and -1 sets all 64. Pick 2 now counts, unlike in the
  // table where nothing was unlocked, while the index just past the last head stays locked
  // although its bit is set. The catalog needs at least three heads for this.
  std::ofstream(DataDir() / "prefs.json") << R"({"Look.HeadsUnlocked": -1, "Look.Head": 2})";
  engine::PreferenceStore::UseFile(DataDir() / "prefs.json");
  EXPECT_EQ(Shop::Picked(LookSlot::Head), 2);
  EXPECT_FALSE(Shop::Unlocked(LookSlot::Head, static_cast<int>(Catalog().Looks(LookSlot::Head).size())));
}

TEST(ShopWarningTest, ABadStoredValueWarnsOnceAndIsRepairedInTheFile) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "shop_warning_prefs.json";
  std::ofstream(file) << R"({"Upgrade.BiggerStart": 99})";
  const auto warnings = [](const engine::LogCapture& log) {
    return std::count_if(log.Problems().begin(), log.Problems().end(), [](const std::string& line) {
      return line.find("\"Upgrade.BiggerStart\" 99 is out of range") != std::string::npos;
    });
  };
  // Declared before the world so that it outlives it and counts the warnings of both worlds
  // together.
  engine::LogCapture log;
  std::optional<engine::World> world(std::in_place);
  engine::PreferenceStore::UseFile(file);
  // The first read meets the bad value and settles what it is taken as; later reads are held to
  // that result. Three reads in all may give one warning.
  const int level = Shop::Level(UpgradeId::BiggerStart);
  for (int read = 0; read < 2; ++read) EXPECT_EQ(Shop::Level(UpgradeId::BiggerStart), level);
  EXPECT_EQ(warnings(log), 1);
  world.reset();
  world.emplace();  // a restarted game reads the repaired file
  engine::PreferenceStore::UseFile(file);
  // Asks the preferences directly, past the shop's range check, so it proves that the file itself
  // was repaired and not merely corrected again on reading.
  EXPECT_EQ(engine::Prefs::GetInt64("Upgrade.BiggerStart"), level);
  EXPECT_EQ(Shop::Level(UpgradeId::BiggerStart), level);
  EXPECT_EQ(warnings(log), 1);
  world.reset();
  std::filesystem::remove(file);
}

TEST_F(ShopTest, ACatalogWithAFaultNamesTheFileAndTheField) {
  // A small catalog that passes all checks. Each case below changes one field of a copy, so any
  // problem reported comes from that field.
  const nlohmann::json good = nlohmann::json::parse(R"({
    "upgrades": {
      "BiggerStart": {"name": "Bigger start", "perLevel": 1, "prices": [10, 20]},
      "Income": {"name": "Income", "perLevel": 20, "prices": [10]},
      "Sturdy": {"name": "Sturdy", "perLevel": 5, "prices": [5, 6, 7]}
    },
    "looks": {"head": [{"name": "Cap", "price": 4}], "back": []}
  })");
  std::vector<std::string> problems;
  const ShopCatalog parsed = ShopCatalog::Parse(good.dump(), "shop.json", problems);
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(parsed.Get(UpgradeId::Sturdy).prices, (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(parsed.Looks(LookSlot::Head).size(), 1u);

  struct Case {
    // A JSON pointer. Assigning through it replaces a field that exists and adds one that does
    // not, which is how the unknown upgrade gets in.
    const char* pointer;  // the field spoiled
    nlohmann::json value;
    // Only the beginning of the message, so a limit that follows it can change without touching
    // the table.
    const char* expected;
  } cases[] = {
      {"/upgrades/Income/prices/0", -5, "shop.json: /upgrades/Income/prices/0: must be from 1"},
      {"/upgrades/BiggerStart/prices/1", 10,
       "shop.json: /upgrades/BiggerStart/prices/1: must be above the price before"},
      {"/upgrades/Sturdy/prices", nlohmann::json::array(), "shop.json: /upgrades/Sturdy/prices: must list 1 to"},
      {"/upgrades/BiggerStart/perLevel", 40, "shop.json: /upgrades/BiggerStart/perLevel: must be from 1 to 3"},
      {"/upgrades/Income/perLevel", "lots", "shop.json: /upgrades/Income/perLevel: not an integer"},
      {"/upgrades/Income/name", "", "shop.json: /upgrades/Income/name: not a name"},
      {"/upgrades/Speed", nlohmann::json::object(), "shop.json: /upgrades/Speed: unknown field"},
      {"/upgrades/Sturdy", nullptr, "shop.json: /upgrades/Sturdy: missing or not an object"},
      {"/looks/head/0/price", 2.5, "shop.json: /looks/head/0/price: not an integer"},
      {"/looks/back", "none", "shop.json: /looks/back: must list at most"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    nlohmann::json spoiled = good;
    spoiled[nlohmann::json::json_pointer(c.pointer)] = c.value;
    // Emptied before each parse, so the count belongs to that parse alone.
    problems.clear();
    const ShopCatalog refused = ShopCatalog::Parse(spoiled.dump(), "shop.json", problems);
    // One fault gives one problem, with no follow-on complaints; stopping here also guards the
    // index below.
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    EXPECT_TRUE(problems[0].starts_with(c.expected)) << problems[0];
    // BiggerStart is checked even when the fault lies in another upgrade or a look, because one
    // bad field empties the whole catalog.
    EXPECT_EQ(refused.Get(UpgradeId::BiggerStart).Cap(), 0) << "a faulty catalog sells nothing";
  }
  problems.clear();
  ShopCatalog::Parse(engine::Assets::ReadText("shop.json"), "shop.json", problems);
  EXPECT_TRUE(problems.empty()) << "the shipped catalog: " << testing::PrintToString(problems);
  // Text cut off in the middle has no field to blame, so the problem is placed at the root, "/".
  ShopCatalog::Parse("{\"upgrades\": ", "shop.json", problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "shop.json: /: not JSON");
}

}  // namespace
