#pragma once
#include <functional>

#include "engine/object/World.h"

/// Where a bought upgrade reaches the money a win banks: a world service the
/// shop fills in when its scene object wakes. Left empty (a world without the
/// shop) a win banks what was collected.
struct MoneyUpgrade {
  std::function<int(int collected)> rule;

  /// The money a win banks for `collected`.
  static int Banked(int collected) {
    const auto* upgrade = engine::World::Current().FindService<MoneyUpgrade>();
    return upgrade && upgrade->rule ? upgrade->rule(collected) : collected;
  }
};
