/*
 * Finds what changed between two steps as set differences of sorted pair lists, then keeps the
 * newer list for the next call.
 */
#include "engine/physics/PairSet.h"

#include <algorithm>
#include <iterator>

namespace engine {

void PairSet::Update(std::vector<uint64_t>& current, std::vector<uint64_t>& entered, std::vector<uint64_t>& left) {
  entered.clear();
  left.clear();
  // With {1, 2} stored and {2, 3} current, entered becomes {3} and left {1}.
  std::set_difference(current.begin(), current.end(), pairs_.begin(), pairs_.end(), std::back_inserter(entered));
  std::set_difference(pairs_.begin(), pairs_.end(), current.begin(), current.end(), std::back_inserter(left));
  // The caller's vector comes back holding the previous step's pairs.
  pairs_.swap(current);
}

}  // namespace engine
