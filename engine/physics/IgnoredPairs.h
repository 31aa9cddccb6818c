#pragma once
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

/// Collider pairs told to ignore each other, by object identity (so an entry
/// never carries over to a later object in the same slot).
class IgnoredPairs {
 public:
  /// True when the set changed.
  bool Set(ObjectId a, ObjectId b, bool ignore);
  bool Contains(ObjectId a, ObjectId b) const { return pairs_.count(Key(a, b)) != 0; }
  /// Whether any pair names this collider.
  bool Names(ObjectId collider) const { return counts_.count(Id(collider)) != 0; }
  void Forget(ObjectId collider);

 private:
  static uint64_t Id(ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }
  static std::pair<uint64_t, uint64_t> Key(ObjectId a, ObjectId b) {
    const uint64_t x = Id(a);
    const uint64_t y = Id(b);
    return x < y ? std::pair{x, y} : std::pair{y, x};
  }
  std::set<std::pair<uint64_t, uint64_t>> pairs_;
  std::unordered_map<uint64_t, int> counts_;
};

}  // namespace engine
