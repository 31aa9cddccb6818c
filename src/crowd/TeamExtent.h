#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Ref.h"

class Player;

/// A box around the positions of the team members, made once a frame: members
/// move in the physics step, before the updates that ask, and join or leave
/// the list (which remakes it at once). Watchers use it to skip the whole team.
class TeamExtent {
 public:
  /// Distance from `point` to the box, computed so that it never exceeds the
  /// distance to a member as Magnitude(position - point) computes it.
  /// Infinity without members.
  float DistanceFrom(const engine::Vec3& point, const std::vector<engine::Ref<Player>>& members);

 private:
  void Remake(const std::vector<engine::Ref<Player>>& members);

  uint64_t frame_ = UINT64_MAX;
  size_t count_ = 0;
  bool empty_ = true;
  engine::Vec3 min_{0, 0, 0};
  engine::Vec3 max_{0, 0, 0};
};
