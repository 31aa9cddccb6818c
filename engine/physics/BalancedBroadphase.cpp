/*
 * Keeps Bullet's two trees shallow and makes adding many static boxes cheap. In a large world
 * createProxy only queues a static proxy in waiting_, without a leaf; AddWaiting later turns the
 * queue into one balanced subtree, finds its pairs with movable proxies and hangs it into the
 * resting tree, m_sets[1]. The other overrides call AddWaiting before they hand over to the base
 * class, because a queued proxy has no leaf for Bullet to find, move or remove. Rebalance rebuilds
 * a tree that has grown enough since its last rebuild.
 */
#include "engine/physics/BalancedBroadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <new>

namespace engine {

namespace {
// Small worlds keep Bullet's own incremental upkeep untouched.
constexpr int kMinLeaves = 4096;
// Bullet merges clusters below this size pair by pair, cubic in their size.
constexpr int kBottomUpBelow = 8;

// A null user pointer counts as not static, so such a proxy takes Bullet's normal insert.
// Kinematic objects can move, so they are excluded even if the static flag is set.
bool IsStatic(const void* userPtr) {
  const auto* object = static_cast<const btCollisionObject*>(userPtr);
  return object && object->isStaticObject() && !object->isKinematicObject();
}

/// Allocated as Bullet allocates tree nodes, so the tree frees it as one of its own.
btDbvtNode* NewNode() { return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode(); }

/// A balanced subtree over `leaves`, split at the median centre on the widest axis.
btDbvtNode* BuildTopDown(std::vector<btDbvtNode*>::iterator begin, std::vector<btDbvtNode*>::iterator end) {
  // The range must hold at least one leaf; AddWaiting returns early on an empty queue.
  if (end - begin == 1) return *begin;
  btDbvtVolume bounds = (*begin)->volume;
  for (auto it = begin + 1; it != end; ++it) Merge(bounds, (*it)->volume, bounds);
  const int axis = static_cast<int>(bounds.Lengths().maxAxis());
  const auto middle = begin + (end - begin) / 2;
  // Splitting by count, not by position, keeps the halves within one leaf of each other even when
  // all centres coincide: 5 leaves split into 2 and 3.
  std::nth_element(begin, middle, end, [axis](const btDbvtNode* a, const btDbvtNode* b) {
    return a->volume.Center()[axis] < b->volume.Center()[axis];
  });
  btDbvtNode* node = NewNode();
  node->parent = nullptr;
  node->childs[0] = BuildTopDown(begin, middle);
  node->childs[1] = BuildTopDown(middle, end);
  node->childs[0]->parent = node;
  node->childs[1]->parent = node;
  Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
  return node;
}

/// Finds a moving proxy's pairs among the new static leaves, as Bullet's insert query does.
struct PairsWith final : btDbvt::ICollide {
  PairsWith(btDbvtBroadphase& broadphase, btDbvtProxy* moving) : broadphase(broadphase), moving(moving) {}
  void Process(const btDbvtNode* leaf) override {
    broadphase.m_paircache->addOverlappingPair(moving, static_cast<btDbvtProxy*>(leaf->data));
    ++broadphase.m_newpairs;
  }
  btDbvtBroadphase& broadphase;
  btDbvtProxy* moving;
};
}  // namespace

BalancedBroadphase::~BalancedBroadphase() {
  // Queued proxies are in no tree or Bullet list yet, so this class still owns them.
  for (btDbvtProxy* proxy : waiting_) btAlignedFree(proxy);
}

btBroadphaseProxy* BalancedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                   btDispatcher* dispatcher) {
  // The queue counts too, so a run of walls keeps waiting once the limit is reached: at 4095 a
  // static box is still inserted by Bullet, at 4096 it is queued.
  const size_t leaves = static_cast<size_t>(m_sets[0].m_leaves + m_sets[1].m_leaves) + waiting_.size();
  if (IsStatic(userPtr) && leaves >= static_cast<size_t>(kMinLeaves)) {
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = ++m_gid;
    // This stage stands for the resting tree, where Bullet looks for the leaf when it removes or
    // moves the proxy.
    proxy->stage = STAGECOUNT;
    proxy->leaf = nullptr;
    waiting_.push_back(proxy);
    return proxy;
  }
  AddWaiting();
  btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                           collisionFilterMask, dispatcher);
  // Bullet inserts new proxies into the first tree, so that is the one that may have doubled.
  Rebalance(0);
  return proxy;
}

void BalancedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  // The proxy may itself be waiting; joining the tree first gives it the leaf and list links that
  // Bullet's removal takes apart.
  AddWaiting();
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void BalancedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* dispatcher) {
  AddWaiting();
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void BalancedBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                                 const btVector3& aabbMin, const btVector3& aabbMax) {
  AddWaiting();
  btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void BalancedBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                  btBroadphaseAabbCallback& callback) {
  AddWaiting();
  btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
}

void BalancedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  AddWaiting();
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  // A step moves resting proxies into the second tree.
  Rebalance(1);
}

void BalancedBroadphase::resetPool(btDispatcher* dispatcher) {
  // Bullet restarts its id counter when both trees are empty, so queued proxies must be counted in
  // a tree first.
  AddWaiting();
  btDbvtBroadphase::resetPool(dispatcher);
}

void BalancedBroadphase::AddWaiting() {
  if (waiting_.empty()) return;
  std::vector<btDbvtNode*> leaves;
  leaves.reserve(waiting_.size());
  for (btDbvtProxy* proxy : waiting_) {
    btDbvtNode* leaf = NewNode();
    leaf->volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    leaf->parent = nullptr;
    leaf->data = proxy;
    // In Bullet's node, data shares storage with childs[0], and a null childs[1] is what marks a
    // leaf.
    leaf->childs[1] = nullptr;
    proxy->leaf = leaf;
    // At the head of the resting list, as Bullet's own list append puts it.
    proxy->links[0] = nullptr;
    proxy->links[1] = m_stageRoots[STAGECOUNT];
    if (m_stageRoots[STAGECOUNT]) m_stageRoots[STAGECOUNT]->links[0] = proxy;
    m_stageRoots[STAGECOUNT] = proxy;
    leaves.push_back(leaf);
  }
  const size_t added = waiting_.size();
  waiting_.clear();
  btDbvtNode* subtree = BuildTopDown(leaves.begin(), leaves.end());

  // Static against static makes no pair: only the others look among the new leaves.
  for (int stage = 0; stage <= STAGECOUNT; ++stage) {
    // Runs before the subtree is grafted, so each query walks only the new leaves. The resting
    // list, visited last, now holds the new statics, which are skipped, but also movable proxies
    // at rest, which still need their pairs.
    for (btDbvtProxy* proxy = m_stageRoots[stage]; proxy; proxy = proxy->links[1]) {
      if (IsStatic(proxy->m_clientObject)) continue;
      PairsWith pairs(*this, proxy);
      m_sets[1].collideTV(subtree, proxy->leaf->volume, pairs);
    }
  }

  btDbvt& tree = m_sets[1];
  if (!tree.m_root) {
    tree.m_root = subtree;
  } else {
    // One new root joins both trees without touching either, so the result is one level deeper
    // than the deeper of them.
    btDbvtNode* root = NewNode();
    root->parent = nullptr;
    root->childs[0] = tree.m_root;
    root->childs[1] = subtree;
    tree.m_root->parent = root;
    subtree->parent = root;
    Merge(root->childs[0]->volume, root->childs[1]->volume, root->volume);
    tree.m_root = root;
  }
  tree.m_leaves += static_cast<int>(added);
  Rebalance(1);
}

void BalancedBroadphase::Rebalance(int set) {
  btDbvt& tree = m_sets[set];
  int& mark = leavesAtRebuild_[set];
  // A tree that shrank lowers its mark, so growth is measured from the smaller size. From a mark
  // of 0 the first rebuild comes at 4096 leaves and the next at 8192; a drop to 5000 seen here
  // after that sets the next at 10000.
  mark = std::min(mark, tree.m_leaves);
  if (tree.m_leaves < kMinLeaves || tree.m_leaves < 2 * mark) return;
  // Only inner nodes are replaced; the leaves survive, so each proxy's leaf pointer stays valid.
  tree.optimizeTopDown(kBottomUpBelow);
  mark = tree.m_leaves;
}

}  // namespace engine
