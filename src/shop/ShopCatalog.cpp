/*
 * Reads the shop's JSON into a catalog and rejects it whole if any check fails. Parse walks the
 * upgrades and then the looks, while Checker adds a line to the caller's list for each problem and
 * lets the walk go on, so one run can report several. Shipped does this once for the asset, logs
 * the problems and keeps the result, which Shop consults for caps, prices and look counts.
 */
#include "shop/ShopCatalog.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"

namespace {
constexpr const char* kShippedFile = "shop.json";
constexpr int kMaxLevels = 10;
constexpr int kMaxPrice = 1000000;
// Shop keeps one bit per look in an int and computes 1 << count, so this has to stay below 31.
constexpr size_t kMaxLooks = 8;

/// Collects problems, each as "file: field: reason".
class Checker {
 public:
  Checker(const std::string& file, std::vector<std::string>& problems) : file_(file), problems_(problems) {}

  // Returns false so that a check can record its problem and fail in one return statement.
  bool Fail(const std::string& field, const std::string& reason) {
    problems_.push_back(file_ + ": " + field + ": " + reason);
    return false;
  }
  /// An integer in [low, high] at `field`.
  bool Int(const nlohmann::json& parent, const char* key, const std::string& field, int low, int high, int& out) {
    // Presence is tested before the lookup, here and in Parse, because [] on a const json object
    // must not be given an absent key.
    if (!parent.contains(key)) return Fail(field, "missing");
    return Int(parent[key], field, low, high, out);
  }
  // `out` is written only when the value passes, so after a failure the caller still has its
  // default.
  bool Int(const nlohmann::json& value, const std::string& field, int low, int high, int& out) {
    if (!value.is_number_integer()) return Fail(field, "not an integer");
    // An unsigned number above INT64_MAX could turn negative when read as int64_t. It is pinned to
    // INT64_MAX instead, which is above any int `high` and so fails the range check below.
    const int64_t wide = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                             ? INT64_MAX
                             : value.get<int64_t>();
    if (wide < low || wide > high) {
      return Fail(field, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    }
    out = static_cast<int>(wide);
    return true;
  }
  bool Text(const nlohmann::json& parent, const char* key, const std::string& field, std::string& out) {
    if (!parent.contains(key)) return Fail(field, "missing");
    if (!parent[key].is_string() || parent[key].get<std::string>().empty()) return Fail(field, "not a name");
    out = parent[key].get<std::string>();
    return true;
  }
  // Reports keys outside `keys` instead of skipping them, so a misspelt field shows up under the
  // name it was given as well as being missing under the right one.
  bool Known(const nlohmann::json& object, std::initializer_list<const char*> keys, const std::string& field) {
    bool ok = true;
    for (const auto& item : object.items()) {
      const std::string& key = item.key();
      if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) == keys.end()) {
        ok = Fail(field + "/" + key, "unknown field");
      }
    }
    return ok;
  }

 private:
  // Both are references, so a Checker must not outlive the file name and the list it was given.
  const std::string& file_;
  std::vector<std::string>& problems_;
};

// Indexed by the value of UpgradeId, as is kMaxPerLevel. The names are the JSON fields and also,
// through Key, part of the stored preference keys, so renaming one loses sight of levels already
// bought.
const char* const kUpgradeKeys[] = {"BiggerStart", "Income", "Sturdy"};
// Sane ceilings for an upgrade's effect per level, so a typo cannot break a level.
const int kMaxPerLevel[] = {3, 100, 50};
const char* const kSlotKeys[] = {"head", "back"};
}  // namespace

const char* ShopCatalog::Key(UpgradeId id) { return kUpgradeKeys[static_cast<size_t>(id)]; }

ShopCatalog ShopCatalog::Parse(std::string_view text, const std::string& file, std::vector<std::string>& problems) {
  const size_t before = problems.size();
  Checker check(file, problems);
  ShopCatalog catalog;
  // With exceptions turned off, malformed text gives a discarded value to test for instead of a
  // throw.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    check.Fail("/", "not JSON");
    return {};
  }
  if (!root.is_object()) {
    check.Fail("/", "not an object");
    return {};
  }
  check.Known(root, {"upgrades", "looks"}, "");
  if (!root.contains("upgrades") || !root["upgrades"].is_object()) {
    check.Fail("/upgrades", "missing or not an object");
  } else {
    const nlohmann::json& upgrades = root["upgrades"];
    check.Known(upgrades, {kUpgradeKeys[0], kUpgradeKeys[1], kUpgradeKeys[2]}, "/upgrades");
    for (UpgradeId id : kUpgrades) {
      const size_t i = static_cast<size_t>(id);
      const std::string field = std::string("/upgrades/") + kUpgradeKeys[i];
      if (!upgrades.contains(kUpgradeKeys[i]) || !upgrades[kUpgradeKeys[i]].is_object()) {
        check.Fail(field, "missing or not an object");
        // Moves on to the next upgrade, so its problems are listed in the same run.
        continue;
      }
      const nlohmann::json& entry = upgrades[kUpgradeKeys[i]];
      Upgrade& upgrade = catalog.upgrades_[i];
      check.Known(entry, {"name", "perLevel", "prices"}, field);
      check.Text(entry, "name", field + "/name", upgrade.name);
      check.Int(entry, "perLevel", field + "/perLevel", 1, kMaxPerLevel[i], upgrade.perLevel);
      if (!entry.contains("prices") || !entry["prices"].is_array() || entry["prices"].empty() ||
          entry["prices"].size() > kMaxLevels) {
        check.Fail(field + "/prices", "must list 1 to " + std::to_string(kMaxLevels) + " prices");
        continue;
      }
      for (size_t level = 0; level < entry["prices"].size(); ++level) {
        int price = 0;
        const std::string at = field + "/prices/" + std::to_string(level);
        // A price that fails is left out, so the next one is compared with the last price that
        // passed.
        if (!check.Int(entry["prices"][level], at, 1, kMaxPrice, price)) continue;
        // Prices must strictly rise: with 100, 250, 250 the third is reported at /prices/2. It is
        // still added, which does no harm because the catalog is dropped at the end.
        if (!upgrade.prices.empty() && price <= upgrade.prices.back()) check.Fail(at, "must be above the price before");
        upgrade.prices.push_back(price);
      }
    }
  }
  if (!root.contains("looks") || !root["looks"].is_object()) {
    check.Fail("/looks", "missing or not an object");
  } else {
    const nlohmann::json& looks = root["looks"];
    check.Known(looks, {kSlotKeys[0], kSlotKeys[1]}, "/looks");
    for (size_t slot = 0; slot < 2; ++slot) {
      const std::string field = std::string("/looks/") + kSlotKeys[slot];
      // An empty list passes here, unlike an empty list of prices: a slot may have nothing on
      // sale.
      if (!looks.contains(kSlotKeys[slot]) || !looks[kSlotKeys[slot]].is_array() ||
          looks[kSlotKeys[slot]].size() > kMaxLooks) {
        check.Fail(field, "must list at most " + std::to_string(kMaxLooks) + " looks");
        continue;
      }
      const nlohmann::json& list = looks[kSlotKeys[slot]];
      // A look's place in this list is the number Shop stores as picked and the bit it sets as
      // unlocked, so reordering the file changes which looks a player owns.
      for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = field + "/" + std::to_string(i);
        if (!list[i].is_object()) {
          check.Fail(at, "not an object");
          continue;
        }
        Look look;
        check.Known(list[i], {"name", "price"}, at);
        check.Text(list[i], "name", at + "/name", look.name);
        check.Int(list[i], "price", at + "/price", 1, kMaxPrice, look.price);
        catalog.looks_[slot].push_back(look);
      }
    }
  }
  // The caller's list may have held lines already, so growth is what counts, not emptiness. An
  // empty catalog has caps of 0 and no looks, so Shop refuses each purchase.
  return problems.size() == before ? catalog : ShopCatalog{};
}

const ShopCatalog& ShopCatalog::Shipped() {
  // Filled on the first call and kept from then on, so later changes to the file are not seen by a
  // running game.
  static const ShopCatalog shipped = [] {
    std::vector<std::string> problems;
    ShopCatalog catalog;
    try {
      catalog = Parse(engine::Assets::ReadText(kShippedFile), kShippedFile, problems);
    } catch (const engine::LoadError& error) {
      // A file that cannot be read becomes one more problem line, and the catalog stays empty.
      problems.push_back(error.what());
    }
    for (const std::string& problem : problems) engine::Log::Error("shop catalog " + problem);
    return catalog;
  }();
  return shipped;
}
