#pragma once
#include "engine/object/Component.h"
#include "engine/object/Fields.h"
#include "engine/render/ComponentList.h"

namespace engine {

/// A soft dark disc on the ground under its object: the object's position
/// with its height raised by `lift` (so put it on the object whose origin is at
/// the feet).
class BlobShadow : public Component {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  float Opacity() const { return opacity_; }
  void SetOpacity(float opacity) { opacity_ = opacity; }
  float Lift() const { return lift_; }

  void Fields(FieldVisitor& f) override { f("radius", radius_)("opacity", opacity_)("lift", lift_); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float radius_ = 0.45f;
  float opacity_ = 0.35f;
  float lift_ = 0.02f;
  ListSlot slot_;
};

}  // namespace engine
