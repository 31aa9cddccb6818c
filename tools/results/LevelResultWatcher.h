#pragma once
#include <string>
#include <vector>

#include "engine/object/World.h"

/// Watches the game for the end of each level and notes its result, the same
/// way whatever plays (the bot, a replayed recording, a person). Call Observe
/// once before every frame of the world.
class LevelResultWatcher {
 public:
  struct LevelResult {
    int level = 0;
    bool won = false;
    int team = 0;         // team members at the end
    int teamMax = 0;      // characters in the level
    int money = 0;        // money collected in the level
    double seconds = 0;   // game time from the level's start to its result
    int largestTeam = 0;  // the most team members at once while it ran
  };

  explicit LevelResultWatcher(engine::World& world) : world_(world) {}

  /// Looks at the game; true when a result was noted just now.
  bool Observe();
  const std::vector<LevelResult>& Results() const { return results_; }
  /// Results won so far.
  int Won() const;
  /// A line a person reads: "level N: won|failed, team A/B, money M, T s, largest team L".
  static std::string Describe(const LevelResult& result);

  /// A bot run gives up on a level not ended in this much game time.
  static constexpr double kLevelTimeLimit = 300.0;
  /// The line for the level in play when a run gives up on it.
  static std::string DescribeStuck();

 private:
  engine::World& world_;
  int sceneLoads_ = -1;
  bool started_ = false;  // the level of this scene load has become active
  bool ended_ = false;    // and its result is noted
  double levelStart_ = 0;
  int largestTeam_ = 0;
  std::vector<LevelResult> results_;
};
