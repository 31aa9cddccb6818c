#pragma once
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

/// A weapon a crowd character can collect; the level's weapons implement it.
class IWeaponPickup {
 public:
  virtual ~IWeaponPickup() = default;

  /// Mounts the weapon in `hand` at the local Euler rotation `handRotate`.
  virtual void TakeWeapon(engine::Transform* hand, const engine::Vec3& handRotate) = 0;
};
