#include "engine/render/Camera.h"

#include <cmath>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"

namespace engine {

THRONG_COMPONENT(Camera, Camera);

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = degrees; }

float Camera::FocalLength() const {
  return (kSensorHeight * 0.5f) / std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
}

void Camera::SetFocalLength(float millimetres) {
  if (millimetres <= 0) return;
  fieldOfView_ = 2.0f * std::atan((kSensorHeight * 0.5f) / millimetres) * kRad2Deg;
}

Camera* Camera::Main() {
  for (Camera* camera : World::Current().FindObjectsOfType<Camera>()) {
    if (camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

}  // namespace engine
