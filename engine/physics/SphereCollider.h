#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A ball of `radius` around `center`; scaled by the largest axis of the transform's scale.
class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  ColliderShape Shape() const override;
  void Fields(FieldVisitor& f) override {
    Collider::Fields(f);
    f("radius", radius_);
  }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
