#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

class Player;

/// A box around the positions of the team members, kept between calls and
/// made again only when the list changed or one of them moved (their
/// transforms' versions tell). Watchers use it to skip the whole team at once.
class TeamExtent {
 public:
  /// Distance from `point` to the box, computed so that it never exceeds the
  /// distance to a member as Magnitude(position - point) computes it.
  /// Infinity without members.
  float DistanceFrom(const engine::Vec3& point, const std::vector<engine::Ref<Player>>& members);

 private:
  struct Entry {
    engine::ObjectId member;
    uint64_t version = 0;
  };
  bool Current(const std::vector<engine::Ref<Player>>& members) const;
  void Remake(const std::vector<engine::Ref<Player>>& members);

  std::vector<Entry> entries_;
  bool empty_ = true;
  engine::Vec3 min_{0, 0, 0};
  engine::Vec3 max_{0, 0, 0};
};
