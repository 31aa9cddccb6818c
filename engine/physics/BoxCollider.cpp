/*
 * Keeps a box's size and reports it without applying any scale; ShapeChanged runs after the write,
 * so Shape() already gives the new size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/object/ComponentRegistry.h"

namespace engine {

THRONG_COMPONENT(BoxCollider, BoxCollider);

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = Center();
  shape.size = size_;
  return shape;
}

}  // namespace engine
