#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` around `center`, aligned with its object.
class BoxCollider : public Collider {
 public:
  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size);

  ColliderShape Shape() const override;
  void Fields(FieldVisitor& f) override {
    Collider::Fields(f);
    f("size", size_);
  }

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
