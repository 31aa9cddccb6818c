/*
 * Turns a camera's field of view, screen rectangle and transform into projections both ways
 * between world, viewport and screen points. The screen functions convert pixels through PixelRect
 * and leave the projection to the viewport ones, which share the tangent of half the vertical
 * field of view. While enabled, the camera is listed in its world's RenderSystem, which is where
 * Main looks.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderSystem.h"

namespace engine {

THRONG_COMPONENT(Camera, Camera);

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = degrees; }

// Half the sensor height over the tangent of half the angle: 60 degrees gives 12 / tan(30), about
// 20.8 mm.
float Camera::FocalLength() const { return (kSensorHeight * 0.5f) / std::tan(fieldOfView_ * 0.5f * kDeg2Rad); }

void Camera::SetFocalLength(float millimetres) {
  // Zero or less has no usable angle, so the old one stays; 12 mm gives 2 * atan(1), or 90
  // degrees.
  if (millimetres <= 0) return;
  fieldOfView_ = 2.0f * std::atan((kSensorHeight * 0.5f) / millimetres) * kRad2Deg;
}

Camera* Camera::Main() {
  for (Camera* camera : World::Current().GetSystem<RenderSystem>().Cameras()) {
    if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

void Camera::OnEnable() { GetGameObject().GetWorld().GetSystem<RenderSystem>().AddCamera(*this, slot_); }
void Camera::OnDisable() { GetGameObject().GetWorld().GetSystem<RenderSystem>().RemoveCamera(slot_); }

Vec4 Camera::PixelRect() const {
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  return {rect_.x * width, rect_.y * height, rect_.z * width, rect_.w * height};
}

float Camera::Aspect() const {
  const Vec4 pixels = PixelRect();
  return pixels.w > 0 ? pixels.z / pixels.w : 1.0f;
}

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& transform = GetTransform();
  // Scale is left out, so camera-space depth stays in world units even under a scaled transform.
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
  return glm::inverse(cameraToWorld);
}

Vec3 Camera::ViewportDirection(const Vec2& viewport) const {
  const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
  // z is 1, so multiplying by a depth reaches the plane at that depth, not that distance along the
  // ray. At 90 degrees and aspect 2, viewport (1, 1) gives (2, 1, 1).
  return {(viewport.x * 2.0f - 1.0f) * tanHalf * Aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec3 view = Vec3(WorldToCameraMatrix() * Vec4(world, 1.0f));
  const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
  // A point on the camera plane has no projection; keep the numbers finite.
  const float depth = std::fabs(view.z) < 1e-6f ? 1e-6f : view.z;
  // The returned z is the unadjusted depth: negative means behind the camera, where the division
  // also mirrors x and y, so callers must check it first.
  return {0.5f + 0.5f * view.x / (depth * tanHalf * Aspect()), 0.5f + 0.5f * view.y / (depth * tanHalf), view.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const Vec3 view = ViewportDirection(Vec2(viewport)) * viewport.z;
  return GetTransform().Position() + GetTransform().Rotation() * view;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 viewport = WorldToViewportPoint(world);
  const Vec4 pixels = PixelRect();
  return {pixels.x + viewport.x * pixels.z, pixels.y + viewport.y * pixels.w, viewport.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Vec4 pixels = PixelRect();
  // An empty rectangle maps to its centre rather than dividing by zero.
  const float x = pixels.z > 0 ? (screen.x - pixels.x) / pixels.z : 0.5f;
  const float y = pixels.w > 0 ? (screen.y - pixels.y) / pixels.w : 0.5f;
  return ViewportToWorldPoint({x, y, screen.z});
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
  return {GetTransform().Position(), Normalized(GetTransform().Rotation() * ViewportDirection(viewport))};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const Vec4 pixels = PixelRect();
  const float x = pixels.z > 0 ? (screen.x - pixels.x) / pixels.z : 0.5f;
  const float y = pixels.w > 0 ? (screen.y - pixels.y) / pixels.w : 0.5f;
  return ViewportPointToRay({x, y});
}

}  // namespace engine
