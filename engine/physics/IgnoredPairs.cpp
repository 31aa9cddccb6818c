/*
 * Stores unordered pairs together with a count of pairs per collider, so Names needs no search.
 */
#include "engine/physics/IgnoredPairs.h"

#include <iterator>

namespace engine {

bool IgnoredPairs::Set(ObjectId a, ObjectId b, bool ignore) {
  const auto key = Key(a, b);
  if (ignore) {
    // A repeated pair must not raise the counts again.
    if (!pairs_.insert(key).second) return false;
    ++counts_[key.first];
    ++counts_[key.second];
    return true;
  }
  if (pairs_.erase(key) == 0) return false;
  for (uint64_t id : {key.first, key.second}) {
    // Names tests for presence, so a count of zero has to be erased.
    if (--counts_[id] == 0) counts_.erase(id);
  }
  return true;
}

void IgnoredPairs::Forget(ObjectId collider) {
  const uint64_t id = Id(collider);
  // Spares unnamed colliders the scan of the whole set.
  if (!counts_.count(id)) return;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first != id && it->second != id) {
      ++it;
      continue;
    }
    const uint64_t other = it->first == id ? it->second : it->first;
    if (--counts_[other] == 0) counts_.erase(other);
    it = pairs_.erase(it);
  }
  counts_.erase(id);
}

}  // namespace engine
