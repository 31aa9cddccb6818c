// Wins level after level through the game's own GameData and Shop, the way
// the game banks and spends from one start to the next: a fresh GameData set
// up from the store (as each scene load makes), the level's money collected,
// the win banked with SaveMoneyToPrefs(1) and the level advanced with
// IncreaseLevelData(); then a level of Sturdy bought when the money allows,
// and once Sturdy is at its cap every level of it sold back at what it cost
// (so the loop goes on buying). After each call that returned it prints the
// call's name and the stored Level, Money and Sturdy level on stdout, so
// whoever kills it knows which writes were finished; "Started" comes first,
// before the store opens.
// Usage: bank_loop DATA_DIR ASSETS_DIR
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "durability/CollectedOnLevel.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Assets.h"
#include "game/GameData.h"
#include "shop/Shop.h"

namespace {
void Say(const std::string& line) {
  if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
}

void Acknowledge(const char* call) {
  Say(std::string(call) + " " + std::to_string(engine::Prefs::GetInt("Level")) + " " +
      std::to_string(engine::Prefs::GetInt("Money")) + " " + std::to_string(Shop::Level(UpgradeId::Sturdy)) + "\n");
}

/// Every bought level of Sturdy back for its price, in one write.
bool SellSturdy(GameData& data) {
  int refund = 0;
  for (int price : ShopCatalog::Shipped().Get(UpgradeId::Sturdy).prices) refund += price;
  if (!engine::Prefs::SetInts({{"Money", data.totalMoney + refund}, {"Upgrade.Sturdy", 0}})) return false;
  data.totalMoney += refund;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bank_loop DATA_DIR ASSETS_DIR\n");
    return 2;
  }
  Say("Started\n");
  engine::Assets::SetRoot(argv[2]);
  engine::PreferenceStore::UseFile(std::filesystem::path(argv[1]) / "prefs.json");
  engine::World world;
  const int cap = ShopCatalog::Shipped().Get(UpgradeId::Sturdy).Cap();
  if (cap == 0) return 1;
  for (;;) {
    GameData* data = GameData::Instance();
    data->SetCurrentMoney(CollectedOnLevel(GameData::Level));
    data->SaveMoneyToPrefs(1);
    Acknowledge("Banked");
    data->IncreaseLevelData();
    Acknowledge("Advanced");
    if (Shop::Level(UpgradeId::Sturdy) == cap) {
      if (!SellSturdy(*data)) return 1;
      Acknowledge("Sold");
    } else if (Shop::Buy(UpgradeId::Sturdy)) {
      Acknowledge("Bought");
    }
    world.DestroyImmediate(&data->GetGameObject());  // the next level's scene brings a new one
  }
}
