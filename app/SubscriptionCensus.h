#pragma once
#include <cstddef>
#include <vector>

#include "engine/object/World.h"

/// Handlers on the event bus or on one of the game's static callbacks, and how
/// many of them belong to no live component of the world: those were left
/// behind by an object that is gone and would be called on freed memory.
struct SubscriptionCount {
  const char* what;
  size_t count;
  size_t stale;
};

/// The event bus first, then every static callback of the game.
std::vector<SubscriptionCount> CountSubscriptions(const engine::World& world);
