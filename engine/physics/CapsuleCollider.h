#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around `center` along one local axis (`direction` 0 x, 1 y, 2 z).
/// `height` is the whole length, caps included; it is never shorter than the
/// diameter. The scale along the axis stretches the height, the larger of the
/// other two the radius.
class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int axis);

  ColliderShape Shape() const override;
  void Fields(FieldVisitor& f) override {
    Collider::Fields(f);
    f("radius", radius_)("height", height_)("direction", direction_);
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
