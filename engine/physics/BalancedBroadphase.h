#pragma once
// Bullet's tree broadphase, rebuilt top-down when a tree has doubled since its
// last rebuild. Objects added in spatial order (a level file's walls, row by
// row) make the incremental inserts degenerate into a tree hundreds deep, and
// every later insert and overlap query walks it.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

class BalancedBroadphase final : public btDbvtBroadphase {
 public:
  using btDbvtBroadphase::btDbvtBroadphase;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;

 private:
  void Rebalance(int set);
  int leavesAtRebuild_[2] = {0, 0};
};

}  // namespace engine
