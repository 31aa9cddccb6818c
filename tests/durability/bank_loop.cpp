// Banks money in a loop the way the game's win path does: the money total
// first, then the next level number, each through the preference store. After
// every write that returned it prints "Money <value>" or "Level <value>" on
// stdout, so whoever kills it knows which writes were finished; "Started"
// comes first, before the store opens.
// Usage: bank_loop DATA_DIR
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/PreferenceStore.h"

namespace {
void Say(const std::string& line) {
  if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(3);
}

void Acknowledge(const char* key, int value) { Say(std::string(key) + " " + std::to_string(value) + "\n"); }
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bank_loop DATA_DIR\n");
    return 2;
  }
  Say("Started\n");
  engine::PreferenceStore store(std::filesystem::path(argv[1]) / "prefs.json");
  for (int level = store.GetInt("Level") + 1;; ++level) {
    if (!store.SetInt("Money", 10 * level)) return 1;
    Acknowledge("Money", 10 * level);
    if (!store.SetInt("Level", level)) return 1;
    Acknowledge("Level", level);
  }
}
