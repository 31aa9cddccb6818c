/*
 * Sells upgrades and looks for banked money and answers what has been bought. Prices and limits
 * come from the shipped catalog, purchases from the preference store, and the balance from the
 * game data in memory. Reads force a stored value into its range and write the repaired one back,
 * so even a query can write to the store. Both kinds of purchase end in Spend, which writes the
 * new balance together with the goods.
 */
#include "shop/Shop.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/GameData.h"

namespace {
constexpr const char* kMoneyKey = "Money";

std::string UpgradeKey(UpgradeId id) { return std::string("Upgrade.") + ShopCatalog::Key(id); }
std::string UnlockedKey(LookSlot slot) { return slot == LookSlot::Head ? "Look.HeadsUnlocked" : "Look.BacksUnlocked"; }
std::string PickedKey(LookSlot slot) { return slot == LookSlot::Head ? "Look.Head" : "Look.Back"; }

int LookCount(LookSlot slot) { return static_cast<int>(ShopCatalog::Shipped().Looks(slot).size()); }

/// Stored values already warned about in this world: a new world reads the file afresh and warns again.
struct WarnedValues {
  std::set<std::string> keys;
};

/// Warns once per key and writes the value read back, so the file holds what the game plays with.
void RepairOnce(const std::string& key, int64_t stored, int64_t readAs) {
  engine::World* world = engine::World::CurrentOrNull();
  // The stored number is part of the remembered entry, so a different bad value under the same key
  // is still reported and repaired. Without a current world nothing is remembered.
  if (world && !world->Service<WarnedValues>().keys.insert(key + "=" + std::to_string(stored)).second) return;
  engine::Log::Warning("preferences " + engine::PreferenceStore::Shared().File().string() + ": stored \"" + key +
                       "\" " + std::to_string(stored) + " is out of range; read and stored as " +
                       std::to_string(readAs));
  engine::Prefs::SetInt(key, static_cast<int>(readAs));
}

/// The stored value brought into [low, high]; `missing` when there is none.
int ReadStored(const std::string& key, int64_t low, int64_t high, int missing) {
  const std::optional<int64_t> stored = engine::Prefs::GetInt64(key);
  if (!stored) return missing;
  const int64_t value = std::clamp(*stored, low, high);
  if (value != *stored) RepairOnce(key, *stored, value);
  return static_cast<int>(value);
}

int UnlockedMask(LookSlot slot) {
  // One bit per look: with 3 looks `all` is 7, so a stored 13 is read as 5.
  const int all = (1 << LookCount(slot)) - 1;
  const std::optional<int64_t> stored = engine::Prefs::GetInt64(UnlockedKey(slot));
  if (!stored) return 0;
  const int64_t mask = *stored & all;
  if (mask != *stored) RepairOnce(UnlockedKey(slot), *stored, mask);
  return static_cast<int>(mask);
}

bool Spend(int price, std::vector<std::pair<std::string, int>> writes) {
  GameData* data = GameData::Instance();
  // NextPrice gives 0 at an upgrade's cap, so a price of 0 must be refused, not treated as free.
  if (price <= 0 || data->totalMoney < price) return false;
  const int left = data->totalMoney - price;
  writes.emplace_back(kMoneyKey, left);
  // Kept in memory even when the folder cannot be written: the store says so once.
  engine::Prefs::SetInts(writes);
  data->totalMoney = left;
  return true;
}
}  // namespace

int Shop::Level(UpgradeId id) { return ReadStored(UpgradeKey(id), 0, ShopCatalog::Shipped().Get(id).Cap(), 0); }

int Shop::Effect(UpgradeId id) { return Level(id) * ShopCatalog::Shipped().Get(id).perLevel; }

int Shop::NextPrice(UpgradeId id) {
  const auto& prices = ShopCatalog::Shipped().Get(id).prices;
  const size_t level = static_cast<size_t>(Level(id));
  return level < prices.size() ? prices[level] : 0;
}

// With prices 100 and 250 and one level bought, this pays 250 and stores level 2.
bool Shop::Buy(UpgradeId id) { return Spend(NextPrice(id), {{UpgradeKey(id), Level(id) + 1}}); }

bool Shop::Unlocked(LookSlot slot, int look) {
  // The range test comes first because it keeps the shift within the mask.
  return look >= 0 && look < LookCount(slot) && (UnlockedMask(slot) & (1 << look)) != 0;
}

int Shop::Picked(LookSlot slot) {
  const int picked = ReadStored(PickedKey(slot), -1, LookCount(slot) - 1, -1);
  // A number in range can still name a look that was not bought; that falls back to -1.
  if (picked >= 0 && !Unlocked(slot, picked)) {
    RepairOnce(PickedKey(slot), picked, -1);
    return -1;
  }
  return picked;
}

bool Shop::BuyLook(LookSlot slot, int look) {
  if (look < 0 || look >= LookCount(slot) || Unlocked(slot, look)) return false;
  const int price = ShopCatalog::Shipped().Looks(slot)[static_cast<size_t>(look)].price;
  // The new bit joins the earlier ones: mask 1 and look 2 give 5. The pick goes into the same
  // write.
  return Spend(price, {{UnlockedKey(slot), UnlockedMask(slot) | (1 << look)}, {PickedKey(slot), look}});
}

bool Shop::PickLook(LookSlot slot, int look) {
  if (look != -1 && !Unlocked(slot, look)) return false;
  return engine::Prefs::SetInt(PickedKey(slot), look);
}

int Shop::Money() { return GameData::Instance()->totalMoney; }
