// Wins level after level through the game's own GameData, the way the game
// banks from one start to the next: a fresh GameData set up from the store
// (as each scene load makes), the level's money collected, the win banked
// with SaveMoneyToPrefs(1) and the level advanced with IncreaseLevelData().
// After each of those two calls returned it prints "Banked L M" or
// "Advanced L M" (GameData's level and total at that moment) on stdout, so
// whoever kills it knows which writes were finished; "Started" comes first,
// before the store opens.
// Usage: bank_loop DATA_DIR
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "durability/CollectedOnLevel.h"
#include "game/GameData.h"

namespace {
void Say(const std::string& line) {
  if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
}

void Acknowledge(const char* what, const GameData& data) {
  Say(std::string(what) + " " + std::to_string(GameData::Level) + " " + std::to_string(data.totalMoney) + "\n");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bank_loop DATA_DIR\n");
    return 2;
  }
  Say("Started\n");
  engine::PreferenceStore::UseFile(std::filesystem::path(argv[1]) / "prefs.json");
  engine::World world;
  for (;;) {
    GameData* data = GameData::Instance();
    data->SetCurrentMoney(CollectedOnLevel(GameData::Level));
    data->SaveMoneyToPrefs(1);
    Acknowledge("Banked", *data);
    data->IncreaseLevelData();
    Acknowledge("Advanced", *data);
    world.DestroyImmediate(&data->GetGameObject());  // the next level's scene brings a new one
  }
}
