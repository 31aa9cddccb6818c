#pragma once
#include "engine/math/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

namespace engine {

/// A perspective camera. The vertical field of view and the physical focal
/// length are two views of one setting: a focal length f (mm) on the 24 mm
/// high sensor gives fov = 2 atan(12 / f).
class Camera : public Behaviour {
 public:
  static constexpr float kSensorHeight = 24.0f;

  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float FocalLength() const;
  void SetFocalLength(float millimetres);
  float NearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float FarClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  Color BackgroundColor() const { return backgroundColor_; }
  int Depth() const { return depth_; }

  /// The enabled camera tagged "MainCamera" (the first one found), or null.
  static Camera* Main();

  void Fields(FieldVisitor& f) override {
    f("fieldOfView", fieldOfView_)("nearClipPlane", nearClipPlane_)("farClipPlane", farClipPlane_);
    f("backgroundColor", backgroundColor_)("depth", depth_);
  }

 private:
  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  Color backgroundColor_{0.55f, 0.75f, 0.95f, 1.0f};
  int depth_ = 0;
};

}  // namespace engine
