#include "generator/LevelGenerator.h"

#include <algorithm>

#include "engine/scene/LoadError.h"
#include "generator/ChainRandom.h"
#include "generator/LevelAssembler.h"

namespace {

/// How far the number has come towards full difficulty, in thousandths; whole
/// numbers only, so every machine makes the same choices.
int Progress(int number, int full = LevelGenerator::kFullDifficultyLevel) {
  const int span = full - LevelGenerator::kFirstLevel;
  return std::clamp((number - LevelGenerator::kFirstLevel) * 1000 / span, 0, 1000);
}

/// `low` at the first generated level, `high` from full difficulty on.
int Rising(int progress, int low, int high) { return low + ((high - low) * progress + 500) / 1000; }

// The hardest pieces come in sooner than the rest of the difficulty, so the
// middle levels are not a walk.
constexpr int kHardestPiecesLevel = 80;
// Arena enemies per member of the crowd the route grows, in thousandths.
constexpr int kEnemiesPerCrowdFirst = 1100;
constexpr int kEnemiesPerCrowdFull = 1150;
constexpr int kFewestEnemies = 3;

}  // namespace

LevelGenerator::LevelGenerator(PieceCatalog catalog) : catalog_(std::move(catalog)) {
  bool fromTheFirst[2] = {false, false};
  for (size_t i = 0; i < catalog_.lane.size(); ++i) {
    if (catalog_.lane[i].difficulty > 1) continue;
    openers_[i % 2].push_back(i);
    fromTheFirst[i % 2] = fromTheFirst[i % 2] || catalog_.lane[i].fromLevel <= kFirstLevel;
  }
  if (!fromTheFirst[0] || !fromTheFirst[1]) {
    throw engine::LoadError(PieceCatalog::kFile, "/lane",
                            "needs pieces of difficulty 0 or 1 usable from the first generated level both at even and "
                            "at odd places, to open levels with");
  }
}

LevelGenerator::Chain LevelGenerator::Choose(uint64_t seed, int number) const {
  ChainRandom random(seed * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(number) * 0xD1B54A32D192ED03ull);
  const int progress = Progress(number);
  const int pieces = Rising(progress, 4, 10);
  const int hardest = Rising(Progress(number, kHardestPiecesLevel), 3, 5);
  std::vector<size_t> allowed, hard, gates;
  for (size_t i = 0; i < catalog_.lane.size(); ++i) {
    const int difficulty = catalog_.lane[i].difficulty;
    if (difficulty > hardest || catalog_.lane[i].fromLevel > number) continue;
    allowed.push_back(i);
    // The harder the piece, the more often it is drawn.
    if (difficulty >= 2 && difficulty >= hardest - 2) hard.insert(hard.end(), difficulty, i);
    if (!catalog_.lane[i].gates.empty()) gates.push_back(i);
  }
  Chain chain;
  // Levels next to each other open with pieces from different halves of the
  // list, so no level repeats the chain of the one before it.
  std::vector<size_t> openers;
  for (size_t index : openers_[number % 2]) {
    if (catalog_.lane[index].fromLevel <= number) openers.push_back(index);
  }
  chain.lane.push_back(openers[random.Below(openers.size())]);
  for (int slot = 1; slot < pieces; ++slot) {
    // The harder pieces come more often as the number rises; the last slot is
    // always one, and a gate choice comes before it, so the crowd's size
    // decides the arena.
    const bool pickHard = slot == pieces - 1 || static_cast<int>(random.Below(1000)) < progress;
    const bool pickGate = slot == pieces - 2 && !gates.empty();
    const std::vector<size_t>& from = pickGate ? gates : pickHard && !hard.empty() ? hard : allowed;
    size_t next = from[random.Below(from.size())];
    for (int retry = 0; next == chain.lane.back() && retry < 4; ++retry) next = from[random.Below(from.size())];
    chain.lane.push_back(next);
  }
  chain.arenaEnemies = ArenaEnemies(chain.lane, number);
  return chain;
}

int LevelGenerator::ArenaEnemies(const std::vector<size_t>& lane, int number) const {
  int fighters = 0;
  for (const auto& child : catalog_.finale.children) fighters += child.value("template", "") == "prefabs/enemy.json";
  int crowd = LevelAssembler::kTeam;
  for (size_t index : lane) crowd = catalog_.lane.at(index).CrowdAfter(crowd);
  const int perCrowd = Rising(Progress(number), kEnemiesPerCrowdFirst, kEnemiesPerCrowdFull);
  return std::clamp((crowd * perCrowd + 500) / 1000, kFewestEnemies, fighters);
}

std::string LevelGenerator::Build(const Chain& chain, uint64_t seed, int number) const {
  LevelAssembler level("Level " + std::to_string(number) + ": " + std::to_string(chain.lane.size()) + " pieces, seed " +
                       std::to_string(seed));
  for (size_t index : chain.lane) level.AddLane(catalog_.lane.at(index));
  level.AddFinale(catalog_.finale, chain.arenaEnemies);
  return level.Text();
}
