#pragma once
#include "character/CharacterHealth.h"
#include "engine/object/Behaviour.h"
#include "engine/object/EventRegistry.h"

class Player;
namespace engine {
class Rigidbody;
}

/// A character the player team fights (the level's enemies are), as the team
/// members and their manager see it: a fight reads its health and pushes its
/// hips, the second stage pairs it with members, and a pause holds it.
class TeamOpponent : public engine::Behaviour {
 public:
  /// Raised as an opponent dies.
  static engine::Event<TeamOpponent*>& OnDie() { return engine::WorldEvent<TeamOpponent*>("Enemy::OnDie"); }

  /// Its health; null when it has none.
  virtual CharacterHealth* Health() const = 0;
  bool IsAlive() const {
    const CharacterHealth* health = Health();
    return health && health->isAlive;
  }
  /// The body its hips are pushed by when beaten; null when it has none.
  virtual engine::Rigidbody* HipsBody() const = 0;
  /// The member it runs at or fights; null when none.
  virtual Player* Target() const = 0;
  /// True when it was free to be fought; it is not any more.
  virtual bool ClaimForFight() = 0;
  /// Switches its view cone off (it waits for the second stage).
  virtual void HideVision() = 0;
  /// Starts its second-stage fight at `target`: upright, moving, with `target` as its target.
  virtual void StartFightWith(Player* target) = 0;
  /// Runs at `target` after its member died, no longer engaged with anyone.
  virtual void RunAt(Player* target) = 0;
  /// The team is gone: it stands, dances and lets go of its targets.
  virtual void Celebrate() = 0;
  /// Holds it still while the game is paused, or lets it go on.
  virtual void SetPaused(bool paused) = 0;
};
