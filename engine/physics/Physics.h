#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

/// Layer masks are `1 << layer`, layers 0 to 31.
using LayerMask = uint32_t;

/// Queries and settings of the current world's physics.
///
/// Queries see the colliders where the last physics step left them (new
/// colliders from the moment they are enabled; call SyncTransforms to push
/// transforms moved since). A ray ignores colliders that contain its origin; a
/// sphere cast ignores colliders it overlaps where it starts. Hits are on
/// layers in `layerMask`, and on triggers as `triggers` says. Casts reach at
/// most 10 km, however far they are asked to go.
class Physics {
 public:
  static constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
  /// The layer that the default raycast layers leave out.
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// The nearest hit along the ray within maxDistance.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      LayerMask layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                            LayerMask layerMask = kAllLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// The first collider a sphere of `radius` meets moving from origin along direction.
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Colliders touching or inside the sphere, in the order they entered the world.
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// Stops (or restores) contacts and trigger events between two colliders.
  /// Starting to ignore an overlapping pair sends its leave at the next step;
  /// ending it sends an enter if they still overlap. Kept until either collider
  /// is destroyed, also while they are switched off.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);
  /// Edits the layer collision matrix, which filters triggers as well as contacts.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  /// (0, -9.81, 0) unless changed.
  static Vec3 Gravity();
  static void SetGravity(const Vec3& gravity);
  /// Whether queries asked with UseGlobal hit triggers; true unless changed.
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  /// Pushes transforms moved since the last step into the physics world now.
  static void SyncTransforms();
};

}  // namespace engine
