#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/object/World.h"

/// Handlers on the event bus or on one of the world's named events, and how
/// many of them belong to an owner that is gone: those were left behind by an
/// object that no longer exists.
struct SubscriptionCount {
  std::string what;
  size_t count;
  size_t stale;
};

/// The event bus first, then every named event of the world as it counts itself.
std::vector<SubscriptionCount> CountSubscriptions(const engine::World& world);
