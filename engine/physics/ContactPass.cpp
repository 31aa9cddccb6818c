/*
 * Reduces Bullet's contact manifolds to one entry per pair of touching colliders, keyed by their
 * serials. Run rebuilds the list and sorts it; Find and Keys then read that order. Entries point
 * at Bullet's manifolds, so they describe the latest Run only.
 */
#include "engine/physics/ContactPass.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

#include "engine/physics/BulletScene.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PairKey.h"

namespace engine {

void ContactPass::Run(btDispatcher& dispatcher) {
  pairs_.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* first = manifold->getBody0();
    const btCollisionObject* second = manifold->getBody1();
    if (first->isStaticOrKinematicObject() && second->isStaticOrKinematicObject()) continue;
    // Bullet keeps a manifold while two objects are merely near each other, so an empty one is not
    // a contact.
    if (manifold->getNumContacts() == 0) continue;
    // A manifold holds one pair of colliders: compound parts get their own.
    const btManifoldPoint& point = manifold->getContactPoint(0);
    const ColliderRecord* a = BulletScene::ColliderOf(first, point.m_index0);
    const ColliderRecord* b = BulletScene::ColliderOf(second, point.m_index1);
    // The flag keeps the manifold's order, which the key loses: with serials 7 and 3 for first and
    // second body it is false.
    if (a && b) pairs_.push_back({PairKey(a->serial, b->serial), manifold, a->serial < b->serial});
  }
  std::sort(pairs_.begin(), pairs_.end(), [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
  pairs_.erase(std::unique(pairs_.begin(), pairs_.end(),
                           [](const ContactPair& x, const ContactPair& y) { return x.key == y.key; }),
               pairs_.end());
}

// Binary search, which relies on the sort in Run. The pointer holds until the next Run.
const ContactPair* ContactPass::Find(uint64_t key) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const ContactPair& pair, uint64_t k) { return pair.key < k; });
  return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

void ContactPass::Keys(std::vector<uint64_t>& keys) const {
  keys.clear();
  for (const ContactPair& pair : pairs_) keys.push_back(pair.key);
}

}  // namespace engine
