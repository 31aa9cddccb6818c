#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The upgrades on sale; their order is the order of the shop's rows.
enum class UpgradeId { BiggerStart = 0, Income = 1, Sturdy = 2 };
inline constexpr std::array<UpgradeId, 3> kUpgrades = {UpgradeId::BiggerStart, UpgradeId::Income, UpgradeId::Sturdy};

/// The two skin slots of a character, in the order `RandomCharacterSkin` lists them.
enum class LookSlot { Head = 0, Back = 1 };

/// Prices and effects of what the shop sells, read from a JSON file under
/// assets/ and checked like a level: every problem names the file and the field.
class ShopCatalog {
 public:
  struct Upgrade {
    std::string name;
    /// What each bought level adds: members at the start, percent of banked money, or health.
    int perLevel = 0;
    /// The price of level 1, 2, ...; as many as the upgrade has levels, each above the one before.
    std::vector<int> prices;
    int Cap() const { return static_cast<int>(prices.size()); }
  };
  struct Look {
    std::string name;
    int price = 0;
  };

  /// Reads and checks a catalog; on any problem `problems` gets one line each and the result is empty.
  static ShopCatalog Parse(std::string_view text, const std::string& file, std::vector<std::string>& problems);
  /// The shipped catalog (assets/shop.json), read once; an unreadable one is logged and sells nothing.
  static const ShopCatalog& Shipped();

  const Upgrade& Get(UpgradeId id) const { return upgrades_[static_cast<size_t>(id)]; }
  const std::vector<Look>& Looks(LookSlot slot) const { return looks_[static_cast<size_t>(slot)]; }
  static const char* Key(UpgradeId id);

 private:
  std::array<Upgrade, kUpgrades.size()> upgrades_;
  std::array<std::vector<Look>, 2> looks_;
};
