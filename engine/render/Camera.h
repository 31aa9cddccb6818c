#pragma once
#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/render/ComponentList.h"

namespace engine {

/// A perspective camera looking along its transform's +z. The vertical field
/// of view and the physical focal length are two views of one setting: a focal
/// length f (mm) on the 24 mm high sensor gives fov = 2 atan(12 / f).
///
/// Screen points are pixels from the bottom-left corner of the screen, y up;
/// viewport points run 0..1 over the camera's rectangle. In both, z is the
/// distance in metres in front of the camera.
class Camera : public Behaviour {
 public:
  static constexpr float kSensorHeight = 24.0f;

  enum class ClearFlags { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float FocalLength() const;
  void SetFocalLength(float millimetres);
  float NearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float FarClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  ClearFlags GetClearFlags() const { return clearFlags_; }
  void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
  /// Cameras draw in increasing depth order; a later one draws over an earlier one.
  int Depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  /// The part of the screen the camera draws into, as fractions (x, y, width, height).
  Vec4 Rect() const { return rect_; }
  void SetRect(const Vec4& rect) { rect_ = rect; }
  /// The same rectangle in pixels of the current screen.
  Vec4 PixelRect() const;
  float Aspect() const;

  /// World to camera space: the camera at the origin looking along +z, +y up.
  Mat4 WorldToCameraMatrix() const;

  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  /// From the camera's position through a screen point.
  Ray ScreenPointToRay(const Vec2& screen) const;
  Ray ViewportPointToRay(const Vec2& viewport) const;

  /// The enabled camera tagged "MainCamera" (the first one found), or null.
  static Camera* Main();

  void Fields(FieldVisitor& f) override {
    f("fieldOfView", fieldOfView_)("nearClipPlane", nearClipPlane_)("farClipPlane", farClipPlane_);
    f("backgroundColor", backgroundColor_)("depth", depth_)("clearFlags", clearFlags_)("rect", rect_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Camera-space direction through a viewport point, at unit distance along +z.
  Vec3 ViewportDirection(const Vec2& viewport) const;

  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  Color backgroundColor_{0.55f, 0.75f, 0.95f, 1.0f};
  int depth_ = 0;
  ClearFlags clearFlags_ = ClearFlags::SolidColor;
  Vec4 rect_{0, 0, 1, 1};
  ListSlot slot_;
};

}  // namespace engine
