#pragma once
// Bullet's tree broadphase, rebuilt top-down when a tree has doubled since its
// last rebuild. Objects added in spatial order (a level file's walls, row by
// row) make the incremental inserts degenerate into a tree hundreds deep, and
// every later insert and overlap query walks it.
//
// In a large world, static objects are not inserted one by one: each insert
// would walk a chain of every box at the same spot and query them all, so
// thousands of walls at one place took minutes. They wait until the trees are
// next used, then join the resting tree as one subtree built top-down, and
// only the objects that move are asked for pairs with them.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace engine {

class BalancedBroadphase final : public btDbvtBroadphase {
 public:
  using btDbvtBroadphase::btDbvtBroadphase;
  ~BalancedBroadphase() override;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin, const btVector3& aabbMax) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  void resetPool(btDispatcher* dispatcher) override;

 private:
  void Rebalance(int set);
  /// Puts the waiting static proxies into the resting tree and finds their pairs.
  void AddWaiting();

  int leavesAtRebuild_[2] = {0, 0};
  std::vector<btDbvtProxy*> waiting_;
};

}  // namespace engine
