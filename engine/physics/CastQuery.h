#pragma once
// Ray, sphere and overlap queries over the dynamics world (solids), the inert
// bodies and the trigger world (engine/physics only).
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BulletScene;
class Collider;

class CastQuery {
 public:
  /// Casts reach at most this far, even when asked for more.
  static constexpr float kMaxDistance = 10000.0f;

  CastQuery(BulletScene& scene, LayerMask layerMask, bool hitTriggers)
      : scene_(scene), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

  /// The nearest hit, or with `all` every hit nearest first.
  std::vector<RaycastHit> Ray(const Vec3& origin, const Vec3& direction, float maxDistance, bool all) const;
  bool Sphere(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RaycastHit& hit) const;
  std::vector<Collider*> Overlap(const Vec3& center, float radius) const;

 private:
  BulletScene& scene_;
  LayerMask layerMask_;
  bool hitTriggers_;
};

}  // namespace engine
