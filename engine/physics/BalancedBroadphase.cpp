#include "engine/physics/BalancedBroadphase.h"

#include <algorithm>

namespace engine {

namespace {
// Small worlds keep Bullet's own incremental upkeep untouched.
constexpr int kMinLeaves = 4096;
// Bullet merges clusters below this size pair by pair, cubic in their size.
constexpr int kBottomUpBelow = 8;
}  // namespace

btBroadphaseProxy* BalancedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                   btDispatcher* dispatcher) {
  btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                           collisionFilterMask, dispatcher);
  Rebalance(0);
  return proxy;
}

void BalancedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  // A step moves resting proxies into the second tree.
  Rebalance(1);
}

void BalancedBroadphase::Rebalance(int set) {
  btDbvt& tree = m_sets[set];
  int& mark = leavesAtRebuild_[set];
  mark = std::min(mark, tree.m_leaves);
  if (tree.m_leaves < kMinLeaves || tree.m_leaves < 2 * mark) return;
  tree.optimizeTopDown(kBottomUpBelow);
  mark = tree.m_leaves;
}

}  // namespace engine
