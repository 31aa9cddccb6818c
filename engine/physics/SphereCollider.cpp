/*
 * Keeps a ball's radius, reports each change through ShapeChanged, and describes the ball in Shape
 * with its radius as set, before scaling.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/object/ComponentRegistry.h"

namespace engine {

THRONG_COMPONENT(SphereCollider, SphereCollider);

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = Center();
  shape.radius = radius_;
  return shape;
}

}  // namespace engine
