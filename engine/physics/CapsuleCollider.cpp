/*
 * Keeps a capsule's measures and reports them unscaled; each setter stores its value before
 * ShapeChanged, so Shape() is already current.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/object/ComponentRegistry.h"

namespace engine {

THRONG_COMPONENT(CapsuleCollider, CapsuleCollider);

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Axes are 0, 1 and 2 for x, y and z; 7 becomes 2 and -1 becomes 0.
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = Center();
  shape.radius = radius_;
  shape.height = height_;
  shape.direction = direction_;
  return shape;
}

}  // namespace engine
