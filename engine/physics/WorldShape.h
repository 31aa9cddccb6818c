#pragma once
// World-space collider geometry and the exact tests the trigger pass and the
// queries run on it (engine/physics only).
#include "engine/math/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

/// A collider's dimensions in world units, from its shape and its transform's scale.
struct ScaledShape {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                 // sphere, capsule
  float halfSegment = 0;               // capsule: half the length between the caps' centres
  int axis = 1;                        // capsule
  Vec3 offset{0, 0, 0};                // centre in the object's frame, scaled
};

ScaledShape ScaleShape(const ColliderShape& shape, const Vec3& scale);

struct WorldShape {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  Vec3 center{0, 0, 0};
  glm::mat3 axes{1.0f};  // the shape's axes in world space (columns)
  Vec3 halfExtents{0, 0, 0};
  float radius = 0;
  Vec3 segmentA{0, 0, 0};  // core of a sphere (a point) or capsule
  Vec3 segmentB{0, 0, 0};
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
};

WorldShape PlaceShape(const ScaledShape& shape, const Vec3& position, const glm::mat3& rotation);

bool Contains(const WorldShape& shape, const Vec3& point);
/// True when the ball touches or overlaps the shape.
bool OverlapsSphere(const WorldShape& shape, const Vec3& center, float radius);
/// Exact for spheres and capsules against each other; boxes need Bullet (ShapeOverlap).
bool RoundShapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine
