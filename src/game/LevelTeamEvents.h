#pragma once
#include "engine/object/EventRegistry.h"

/// What the level's player team reports to the game flow; the player team
/// manager raises these under its own name.
class LevelTeamEvents {
 public:
  /// The level's character count, once, at the team's set-up.
  static engine::Event<int>& OnSetPlayersCount() { return engine::WorldEvent<int>("Crew::OnSetPlayersCount"); }
  /// The last enemy of the second stage has fallen.
  static engine::Event<>& OnLastEnemyDown() { return engine::WorldEvent<>("Crew::OnLastEnemyDown"); }
};
