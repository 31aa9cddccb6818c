#pragma once
// Touching solid colliders, read from Bullet's contact manifolds after a step
// (engine/physics only). A pair touches while its manifold holds points, that
// is while the two are within Bullet's contact threshold (2 cm): the step that
// first acts on a contact is the step it begins.
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <cstdint>
#include <vector>

class btDispatcher;

namespace engine {

struct ContactPair {
  uint64_t key;
  const btPersistentManifold* manifold;
  /// The lower serial's collider is the manifold's first body.
  bool lowerIsFirst;
};

class ContactPass {
 public:
  /// Every pair of solid colliders in contact where one side is a dynamic body, sorted by key.
  void Run(btDispatcher& dispatcher);
  /// The pair's entry, or null.
  const ContactPair* Find(uint64_t key) const;
  void Keys(std::vector<uint64_t>& keys) const;

 private:
  std::vector<ContactPair> pairs_;
};

}  // namespace engine
