#pragma once
#include <cstdint>

#include "engine/object/EventRegistry.h"

namespace engine {
class Transform;
}

/// The gate between the two stages as the player team manager sees it (the
/// level's bank door implements it): it announces the end of the first stage
/// and says how many members a revive brings back, and where.
class IStageGate {
 public:
  /// Raised when the team reaches the gate, while the game is still in the first stage.
  static engine::Event<>& OnCompleteFirstStage() { return engine::WorldEvent<>("BankDoor::OnCompleteFirstStage"); }

  virtual ~IStageGate() = default;

  /// The number of current team members when the gate was entered.
  virtual int32_t TeamAtGate() const = 0;
  /// Where revived members appear; null for the team manager's own place.
  virtual engine::Transform* RevivePoint() const = 0;
};
