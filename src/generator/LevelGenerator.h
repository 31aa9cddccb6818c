#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "generator/PieceCatalog.h"

/// Makes level files from authored pieces: the same seed and number give the
/// same bytes. Longer chains of harder pieces and a bigger arena come with the
/// number, up to kFullDifficultyLevel, and hold from there; the arena grows
/// with the crowd the chain can produce.
class LevelGenerator {
 public:
  static constexpr int kFirstLevel = 13;
  static constexpr int kFullDifficultyLevel = 100;

  /// What a level is made of: lane pieces by catalog index and the arena's enemies.
  struct Chain {
    std::vector<size_t> lane;
    int arenaEnemies = 0;
    bool operator==(const Chain&) const = default;
  };

  explicit LevelGenerator(PieceCatalog catalog);

  Chain Choose(uint64_t seed, int number) const;
  /// The arena's enemies for level `number` after `lane`: sized to the crowd
  /// the route grows, so a crowd that lost members or took the poorer gate
  /// meets more than it can beat.
  int ArenaEnemies(const std::vector<size_t>& lane, int number) const;
  /// The level file (JSON in the shipped levels' form) for the chain.
  std::string Build(const Chain& chain, uint64_t seed, int number) const;
  std::string Generate(uint64_t seed, int number) const { return Build(Choose(seed, number), seed, number); }

  const PieceCatalog& Catalog() const { return catalog_; }

 private:
  PieceCatalog catalog_;
  std::vector<size_t> openers_[2];  // the easy pieces a level starts with, by the level number's parity
};
